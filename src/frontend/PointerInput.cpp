/*
 * Turns window points into presses, drags and scrolls on the scene. Down remembers two ids, the
 * pressed control and the list under the finger; Move looks both up again on each call, and Up
 * clears them. Wheel needs no earlier Down, as it finds the list under its point afresh.
 */
#include "frontend/PointerInput.h"

#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"

namespace app {

using platform::GameObject;
using platform::Vec2;

namespace {

// The object whose control a press on `hit` reached (as Scene::PointerPress chose it), or nullptr.
GameObject* ControlOf(GameObject* hit) {
    // A press may land on a child of a control, so the nearest object upwards that carries one
    // counts. A null hit skips the loop.
    for (GameObject* o = hit; o; o = o->parent()) {
        if (o->GetComponent<platform::Button>() || o->GetComponent<platform::Toggle>() ||
            o->GetComponent<platform::Slider>() || o->GetComponent<platform::InputField>()) {
            return o;
        }
    }
    return nullptr;
}

}  // namespace

platform::InputField* PointerInput::FocusedField(platform::Scene& scene) {
    for (auto* field : scene.FindComponents<platform::InputField>()) {
        if (field->focused && field->isActiveAndEnabled()) return field;
    }
    return nullptr;
}

GameObject* PointerInput::Down(const Layout& layout, Vec2 windowPoint) {
    platform::ScrollRect* area = ScrollAreaAt(layout, windowPoint);
    // The id is kept, not the pointer, so a list that goes away during the drag is just not found
    // later.
    dragArea_ = area ? area->gameObject().id() : 0;
    GameObject* hit = scene_.PointerPress(layout.WindowToCanvas(windowPoint));
    GameObject* control = ControlOf(hit);
    pressedObject_ = control ? control->id() : 0;
    return hit;
}

GameObject* PointerInput::Tap(const Layout& layout, Vec2 windowPoint) {
    GameObject* hit = Down(layout, windowPoint);
    Up();
    return hit;
}

void PointerInput::Up() {
    pressedObject_ = 0;
    dragArea_ = 0;
}

bool PointerInput::Move(const Layout& layout, Vec2 from, Vec2 to) {
    bool moved = false;
    const Vec2 before = layout.WindowToCanvas(from), now = layout.WindowToCanvas(to);
    if (platform::ScrollRect* area = DragArea()) {
        // Dragging a list moves it with the finger (canvas y grows upwards).
        area->ScrollBy(now.y - before.y);
        moved = true;
    }
    if (!pressedObject_) return moved;
    for (auto* slider : scene_.FindComponents<platform::Slider>()) {
        if (slider->gameObject().id() != pressedObject_ || !slider->interactable) continue;
        platform::Scene::Rect r = platform::Scene::CanvasRect(slider->gameObject());
        // r.x is the slider's middle, so half the width comes off to reach its left end: with r.x
        // 200, r.w 100 and the finger at 175, (175 - 150) / 100 gives 0.25. The check on r.w
        // avoids a division by zero.
        if (r.w > 0) slider->SetNormalized((now.x - (r.x - r.w / 2)) / r.w);
        moved = true;
    }
    return moved;
}

bool PointerInput::Wheel(const Layout& layout, Vec2 windowPoint, float notches) {
    platform::ScrollRect* area = ScrollAreaAt(layout, windowPoint);
    if (!area) return false;
    // Canvas y grows upwards, so two notches away from the player scroll by -180.
    area->ScrollBy(-notches * kWheelStepPixels);
    return true;
}

platform::ScrollRect* PointerInput::ScrollAreaAt(const Layout& layout, Vec2 windowPoint) const {
    Vec2 p = layout.WindowToCanvas(windowPoint);
    platform::ScrollRect* found = nullptr;  // the innermost (last in tree order) under the point
    for (auto* area : scene_.FindComponents<platform::ScrollRect>()) {
        if (area->isActiveAndEnabled() && platform::Scene::CanvasRect(area->gameObject()).Contains(p))
            found = area;
    }
    return found;
}

platform::ScrollRect* PointerInput::DragArea() const {
    if (!dragArea_) return nullptr;
    for (auto* area : scene_.FindComponents<platform::ScrollRect>()) {
        // A list that is disabled in mid-drag stops following the finger, though its id stays
        // until Up.
        if (area->gameObject().id() == dragArea_ && area->isActiveAndEnabled()) return area;
    }
    return nullptr;
}

}  // namespace app
