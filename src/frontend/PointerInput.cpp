/*
 * Turns finger and mouse events into presses, slider moves and list drags on the scene. Down
 * records a Finger in fingers_, Move updates that record and decides once the slop is left whether
 * it slides or scrolls, and Up or Cancel removes it. A control and a dragged list are remembered
 * by object id and looked up again at each event. Move and Up ignore a finger that has no record,
 * so Down has to come first.
 */
#include "frontend/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"

namespace app {

using platform::GameObject;
using platform::Vec2;

platform::InputField* PointerInput::FocusedField(platform::Scene& scene) {
    for (auto* field : scene.FindComponents<platform::InputField>()) {
        if (field->focused && field->isActiveAndEnabled()) return field;
    }
    return nullptr;
}

// The pointer goes into fingers_, so it holds only until a finger is added or forgotten.
PointerInput::Finger* PointerInput::Find(int finger) {
    for (Finger& f : fingers_)
        if (f.id == finger) return &f;
    return nullptr;
}

void PointerInput::Forget(int finger) {
    std::erase_if(fingers_, [finger](const Finger& f) { return f.id == finger; });
}

// Looks the list up afresh from its id, where 0 means the finger went down on none. A list that
// has gone or been switched off gives nullptr, and callers then skip it.
platform::ScrollRect* PointerInput::AreaOf(const Finger& finger) const {
    GameObject* object = finger.area ? scene_.FindById(finger.area) : nullptr;
    auto* area = object ? object->GetComponent<platform::ScrollRect>() : nullptr;
    return area && area->isActiveAndEnabled() ? area : nullptr;
}

GameObject* PointerInput::Down(const Layout& layout, Vec2 windowPoint, int finger) {
    // A finger that went down again without lifting (a lost event) starts afresh.
    Cancel(finger);
    platform::ScrollRect* area = ScrollAreaAt(layout, windowPoint);
    const bool stopsList = area && area->coasting();
    // The press moves a slider to the finger at once; a drag of its list puts it back.
    float sliderBefore = 0;
    // The value has to be read before PointerDown below, which may already change it. Outside a
    // list it is not needed, since only a slider in a list is ever put back.
    if (GameObject* under =
            area ? platform::Scene::ControlOf(scene_.UiHitAt(layout.WindowToCanvas(windowPoint))) : nullptr) {
        if (auto* slider = under->GetComponent<platform::Slider>()) sliderBefore = slider->value();
    }
    platform::Scene::PointerHit hit = scene_.PointerDown(layout.WindowToCanvas(windowPoint));
    Finger f;
    f.id = finger;
    f.downAt = f.at = windowPoint;
    f.area = area ? area->gameObject().id() : 0;
    if (hit.control) {
        f.slider = hit.control->GetComponent<platform::Slider>() != nullptr;
        f.sliderInList = f.slider && area;
        f.sliderBefore = sliderBefore;
        // A touch that stops a coasting list only stops it.
        if (!stopsList || f.slider) f.control = hit.control->id();
    }
    if (stopsList) area->Stop();
    fingers_.push_back(f);
    return hit.hit;
}

bool PointerInput::Move(const Layout& layout, Vec2 windowPoint, int finger) {
    Finger* f = Find(finger);
    if (!f) return false;
    // Both points must be taken before f->at is overwritten, as their difference is the step this
    // event drags the list by.
    const Vec2 before = layout.WindowToCanvas(f->at), now = layout.WindowToCanvas(windowPoint);
    f->at = windowPoint;
    if (f->sliderInList) {
        const float dx = windowPoint.x - f->downAt.x, dy = windowPoint.y - f->downAt.y;
        // Measured from where the finger went down, so small steps add up. An offset of (6, 8) is
        // exactly 10 points and stays undecided, with the slider still following; (3, 12) is about
        // 12.4 and mostly vertical, so the list wins. Equal offsets stay with the slider. Clearing
        // sliderInList makes the choice final for this finger.
        if (std::hypot(dx, dy) > kSlopPoints) {
            f->sliderInList = false;
            if (std::abs(dy) > std::abs(dx)) {
                // Scrolling, not sliding: the slider goes back and the list takes the finger.
                GameObject* object = scene_.FindById(f->control);
                if (auto* slider = object ? object->GetComponent<platform::Slider>() : nullptr)
                    slider->SetValue(f->sliderBefore);
                // With both cleared, the code falls through to the drag branch below, and since
                // the slop is already exceeded the list drag begins in this same event.
                f->slider = false;
                f->control = 0;
            }
        }
    }
    if (f->slider) {
        GameObject* object = scene_.FindById(f->control);
        auto* slider = object ? object->GetComponent<platform::Slider>() : nullptr;
        if (!slider || !slider->interactable || !slider->isActiveAndEnabled()) return false;
        platform::Scene::Rect r = platform::Scene::CanvasRect(*object);
        // r.x is the middle of the slider, so half the width is taken off to find its left edge.
        // With r.x 100, r.w 80 and the finger at 80, the result is (80 - 60) / 80 = 0.25.
        if (r.w > 0) slider->SetNormalized((now.x - (r.x - r.w / 2)) / r.w);
        return true;
    }
    if (!f->dragging) {
        const float dx = windowPoint.x - f->downAt.x, dy = windowPoint.y - f->downAt.y;
        // Giving up the control here is final: sliding back onto it does not hold it again, though
        // the finger can still go on to drag.
        if (std::hypot(dx, dy) <= kSlopPoints) {
            // Still a press, as long as the finger stays on its control.
            if (f->control && platform::Scene::ControlOf(scene_.UiHitAt(now)) != scene_.FindById(f->control))
                f->control = 0;
            return false;
        }
        // A drag, not a press.
        f->control = 0;
        f->dragging = true;
        if (platform::ScrollRect* area = AreaOf(*f)) area->BeginDrag();
    }
    platform::ScrollRect* area = AreaOf(*f);
    if (!area) return false;
    // The list moves with the finger (canvas y grows upwards).
    area->DragBy(now.y - before.y);
    return true;
}

void PointerInput::Up(const Layout& layout, Vec2 windowPoint, int finger) {
    Finger* f = Find(finger);
    if (!f) return;
    // Copied because Forget erases the element f points to. A slider needs no press here, having
    // taken its value while the finger was down.
    const Finger lifted = *f;
    Forget(finger);
    if (lifted.dragging) {
        if (platform::ScrollRect* area = AreaOf(lifted)) area->EndDrag();
    } else if (lifted.control && !lifted.slider) {
        scene_.PointerUp(lifted.control, layout.WindowToCanvas(windowPoint));
    }
}

void PointerInput::Cancel(int finger) {
    Finger* f = Find(finger);
    if (!f) return;
    if (f->dragging) {
        if (platform::ScrollRect* area = AreaOf(*f)) area->EndDrag();
    }
    Forget(finger);
}

GameObject* PointerInput::Tap(const Layout& layout, Vec2 windowPoint) {
    constexpr int kTapFinger = -1;  // not one a front end uses
    GameObject* hit = Down(layout, windowPoint, kTapFinger);
    Up(layout, windowPoint, kTapFinger);
    return hit;
}

bool PointerInput::Wheel(const Layout& layout, Vec2 windowPoint, float notches) {
    platform::ScrollRect* area = ScrollAreaAt(layout, windowPoint);
    if (!area) return false;
    const float before = area->scroll();
    // The sign is turned round because positive notches move towards the start of the list.
    // Comparing scroll() before and after reports a turn that moved nothing as false.
    area->ScrollRows(-notches);
    return area->scroll() != before;
}

uint64_t PointerInput::pressedObject() const {
    // Searched from the newest finger back, skipping those that gave up their press, so an earlier
    // finger's held control still shows.
    for (auto it = fingers_.rbegin(); it != fingers_.rend(); ++it)
        if (it->control) return it->control;
    return 0;
}

platform::ScrollRect* PointerInput::ScrollAreaAt(const Layout& layout, Vec2 windowPoint) const {
    // What is hit decides, as for a press: a panel on top (or its shade) hides the lists behind it.
    return platform::Scene::ScrollAreaOf(scene_.UiHitAt(layout.WindowToCanvas(windowPoint)));
}

}  // namespace app
