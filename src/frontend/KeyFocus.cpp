/*
 * Moves a keyboard or gamepad focus over the controls that can be pressed now and acts on the
 * focused one. Controls() walks the scene afresh on each call, and the focus is kept as an object
 * id looked up in that list, so a covered or vanished control stops counting without being told.
 * Handle() picks a target by list order or by position and gives it to Focus(), or passes the
 * current control to Press() or MoveSlider(). Rectangles are given by their centre with y growing
 * upwards, which the sorting, the nearest search and the scrolling all rely on.
 */
#include "frontend/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Graphic.h"
#include "platform/InputField.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"

namespace app {

using platform::GameObject;
using platform::Scene;

namespace {

// Half the reference canvas: a picture that reaches past all of it covers the screen.
constexpr float kHalfCanvasW = 960, kHalfCanvasH = 540;
// The room kept between a control scrolled into view and its list's edge.
constexpr float kScrollMargin = 12;

bool IsControl(const GameObject& o) {
    using Kind = platform::ComponentKind;
    // A disabled component is passed over and the search goes on, so an object with a disabled
    // button and an enabled toggle still counts.
    for (const auto& c : o.components()) {
        const Kind kind = c->kind();
        if ((kind == Kind::Button || kind == Kind::Toggle || kind == Kind::Slider || kind == Kind::InputField) &&
            c->enabled())
            return true;
    }
    return false;
}

// A dim layer: a picture that takes presses over the whole canvas, so nothing drawn before it can be
// reached.
bool IsCover(const GameObject& o) {
    const auto* graphic = o.GetComponent<platform::Graphic>();
    if (!graphic || !graphic->enabled() || !graphic->raycastTarget) return false;
    // Two opposite corners are enough for an upright rectangle. A picture 1920 wide centred at x =
    // 100 starts at -860, misses the corner at -960 and covers nothing.
    const Scene::Rect r = Scene::CanvasRect(o);
    return r.Contains({-kHalfCanvasW, -kHalfCanvasH}) && r.Contains({kHalfCanvasW, kHalfCanvasH});
}

// The controls of one canvas's subtree in drawing order; a dim layer drops those before it.
void Gather(GameObject& o, bool isRoot, std::vector<GameObject*>& out, bool& covered) {
    if (!o.activeSelf()) return;
    if (!isRoot && o.GetComponent<platform::Canvas>()) return;  // drawn in its own canvas's turn
    // Tested before the cover check, so a dim layer inside a group that lets presses through drops
    // nothing.
    if (const auto* group = o.GetComponent<platform::CanvasGroup>();
        group && group->enabled() && !group->blocksRaycasts)
        return;
    // Cleared before this object and its children are added: a cover that is itself a button stays
    // in, and so do the controls inside it.
    if (IsCover(o)) {
        out.clear();
        covered = true;
    }
    // Sizes can be negative, hence the absolute values here and below; only a zero width or height
    // leaves a control out.
    const Scene::Rect r = Scene::CanvasRect(o);
    if (IsControl(o) && std::abs(r.w) > 0 && std::abs(r.h) > 0) out.push_back(&o);
    for (const auto& child : o.children()) Gather(*child, false, out, covered);
}

struct Placed {
    GameObject* object;
    Scene::Rect rect;
};

// Rows from the top, each from the left.
void SortInReadingOrder(std::vector<Placed>& placed) {
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.y > b.rect.y; });
    for (size_t start = 0; start < placed.size();) {
        // The band is measured from the row's first control, not from the neighbour, so a slanting
        // column does not chain into one row. With heights of 40 and centres at 100, 85 and 70 the
        // band is 20: 85 joins the first row, 70 starts the next.
        const float band = std::max(std::abs(placed[start].rect.h) / 2, 1.0f);
        size_t end = start + 1;
        while (end < placed.size() && placed[start].rect.y - placed[end].rect.y <= band) ++end;
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(start),
                         placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.rect.x < b.rect.x; });
        start = end;
    }
}

}  // namespace

std::vector<GameObject*> KeyFocus::Controls() const {
    std::vector<platform::Canvas*> canvases;
    for (platform::Canvas* canvas : scene_.FindComponents<platform::Canvas>()) {
        if (canvas->isActiveAndEnabled()) canvases.push_back(canvas);
    }
    // Lowest canvas first, so that a later one with a cover can replace what was gathered below
    // it; equal orders stay as the scene gave them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const platform::Canvas* a, const platform::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<GameObject*> controls;
    bool coveredBelow = false;
    for (platform::Canvas* canvas : canvases) {
        std::vector<GameObject*> own;
        bool covered = false;
        Gather(canvas->gameObject(), true, own, covered);
        // A panel keeps the keys to itself: canvases above it count only with a panel of their own.
        if (covered) {
            // Throws away the controls of the canvases below, including those of a lower panel.
            controls = std::move(own);
            coveredBelow = true;
        } else if (!coveredBelow) {
            controls.insert(controls.end(), own.begin(), own.end());
        }
    }
    // A list's rows keep their order however it is scrolled: the list takes its place in reading order
    // where its view is, and its rows follow one another there, in reading order as if unscrolled.
    std::vector<Placed> placed;
    std::vector<std::pair<GameObject*, std::vector<Placed>>> lists;
    for (GameObject* o : controls) {
        GameObject* view = nullptr;
        float scrolled = 0;
        // The walk goes on to the root: the innermost list becomes the view, while the offsets of
        // all the lists around the control add up.
        for (GameObject* up = o->parent(); up; up = up->parent()) {
            if (auto* area = up->GetComponent<platform::ScrollRect>()) {
                view = view ? view : up;
                scrolled += area->scroll();
            }
        }
        Scene::Rect r = Scene::CanvasRect(*o);
        if (!view) {
            placed.push_back({o, r});
            continue;
        }
        // Scrolling moves the rows up, so taking the offset away gives the unscrolled place: a row
        // now at y = 150 in a list scrolled by 100 sorts as 50.
        r.y -= scrolled;
        auto list = std::find_if(lists.begin(), lists.end(), [&](const auto& l) { return l.first == view; });
        if (list == lists.end()) {
            // The first row found also puts the view itself among the placed, to hold the list's
            // position through the sort.
            lists.push_back({view, {}});
            list = lists.end() - 1;
            placed.push_back({view, Scene::CanvasRect(*view)});
        }
        list->second.push_back({o, r});
    }
    SortInReadingOrder(placed);
    for (auto& list : lists) {
        SortInReadingOrder(list.second);
        auto at =
            std::find_if(placed.begin(), placed.end(), [&](const Placed& p) { return p.object == list.first; });
        // Erasing gives the position after the view, so the rows go in exactly where it stood.
        at = placed.erase(at);
        placed.insert(at, list.second.begin(), list.second.end());
    }
    // A panel's help and close buttons sit in its title row, but the keys come to them last: the
    // first Tab lands on what the panel is for.
    std::stable_partition(placed.begin(), placed.end(), [](const Placed& p) {
        const std::string& name = p.object->name;
        auto endsWith = [&](std::string_view end) {
            // The name must be longer than the ending: "ShopClose" goes last, an object named just
            // "Close" keeps its place.
            return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
        };
        return !endsWith("Close") && !endsWith("Help");
    });
    std::vector<GameObject*> ordered;
    ordered.reserve(placed.size());
    for (const Placed& p : placed) ordered.push_back(p.object);
    return ordered;
}

GameObject* KeyFocus::focused() const {
    if (!focused_) return nullptr;
    for (GameObject* o : Controls()) {
        if (o->id() == focused_) return o;
    }
    // The id is kept, so the focus returns by itself when the control is back in the list, for
    // example after a panel over it has closed.
    return nullptr;
}

uint64_t KeyFocus::ringObject() const {
    // Tested first, to spare the walk through the scene while the ring is hidden.
    if (!ringShown_) return 0;
    const GameObject* o = focused();
    return o ? o->id() : 0;
}

void KeyFocus::LetGo() {
    ringShown_ = false;
    focused_ = 0;
}

bool KeyFocus::Handle(FocusCommand command) {
    if (command == FocusCommand::Tap) return TapPhone();
    GameObject* current = focused();
    if (command == FocusCommand::Press) return current ? Press(*current) : TapPhone();
    // Must come before the moves below, or Left and Right would carry the focus away from a
    // slider. At the end of its range the slider still takes the key and the focus stays.
    if (current && (command == FocusCommand::Left || command == FocusCommand::Right) &&
        current->GetComponent<platform::Slider>()) {
        return MoveSlider(*current, command == FocusCommand::Left ? -1.0f : 1.0f);
    }
    const std::vector<GameObject*> controls = Controls();
    if (controls.empty()) return false;
    if (!current) return Focus(command == FocusCommand::Previous ? controls.back() : controls.front());
    // Always found: the current control came from the same scene a moment ago, and nothing has
    // changed it since.
    const auto at = std::find(controls.begin(), controls.end(), current);
    const size_t index = static_cast<size_t>(at - controls.begin());
    switch (command) {
        case FocusCommand::Next:
            return Focus(controls[(index + 1) % controls.size()]);
        case FocusCommand::Previous:
            // The size is added before taking one off because the index is unsigned: with 5
            // controls, index 0 gives 9 % 5 = 4, the last.
            return Focus(controls[(index + controls.size() - 1) % controls.size()]);
        default:
            // With no control that way Nearest gives nullptr, Focus refuses it and the focus stays
            // put.
            return Focus(Nearest(*current, command, controls));
    }
}

// Going through Controls() keeps a direct key from pressing what a panel covers. The focus does
// not move.
bool KeyFocus::PressNamed(const std::string& objectName) {
    for (GameObject* o : Controls()) {
        if (o->name == objectName) return Press(*o);
    }
    return false;
}

bool KeyFocus::Focus(GameObject* control) {
    if (!control) return false;
    focused_ = control->id();
    ScrollIntoView(*control);
    return true;
}

bool KeyFocus::Press(GameObject& control) {
    // The first enabled component in this order decides. A slider has nothing to press and ends in
    // false.
    if (auto* button = control.GetComponent<platform::Button>(); button && button->enabled())
        return button->Click();
    if (auto* toggle = control.GetComponent<platform::Toggle>(); toggle && toggle->enabled())
        return toggle->Press();
    if (auto* field = control.GetComponent<platform::InputField>(); field && field->enabled()) {
        scene_.BeginEdit(*field);
        return field->focused;
    }
    return false;
}

bool KeyFocus::TapPhone() {
    return scene_.PressWorld({0, 0}) != nullptr;
}

GameObject* KeyFocus::Nearest(GameObject& from, FocusCommand direction,
                              const std::vector<GameObject*>& controls) const {
    const Scene::Rect start = Scene::CanvasRect(from);
    const bool vertical = direction == FocusCommand::Up || direction == FocusCommand::Down;
    // The nearest in line (sharing some of the start's column or row) first, else the nearest that
    // way with straight on beating a little nearer off to the side.
    GameObject* inLine = nullptr;
    GameObject* aside = nullptr;
    float inLineAlong = std::numeric_limits<float>::infinity();
    float asideScore = std::numeric_limits<float>::infinity();
    for (GameObject* o : controls) {
        if (o == &from) continue;
        const Scene::Rect r = Scene::CanvasRect(*o);
        const float dx = r.x - start.x, dy = r.y - start.y;  // canvas y grows upwards
        const float along = direction == FocusCommand::Up     ? dy
                            : direction == FocusCommand::Down ? -dy
                            : direction == FocusCommand::Left ? -dx
                                                              : dx;
        const float across = std::abs(vertical ? dx : dy);
        // Less than one unit that way counts as level, so tiny differences within a row do not
        // attract Up or Down.
        if (along < 1) continue;  // not that way
        // Two spans overlap when their centres are closer than half their summed sizes: for widths
        // 100 and 60, a centre 70 to the side is in line, one at 90 is not.
        const float reach = (std::abs(vertical ? r.w : r.h) + std::abs(vertical ? start.w : start.h)) / 2;
        if (across < reach && along < inLineAlong) {
            inLineAlong = along;
            inLine = o;
        }
        // Sideways distance counts double: 100 along and 80 across scores 260 and loses to 200
        // along and 10 across, which scores 220.
        if (const float score = along + 2 * across; score < asideScore) {
            asideScore = score;
            aside = o;
        }
    }
    // A control in line wins however far away it is; the score matters only when there is none.
    return inLine ? inLine : aside;
}

bool KeyFocus::MoveSlider(GameObject& control, float steps) {
    auto* slider = control.GetComponent<platform::Slider>();
    if (!slider || !slider->interactable) return false;
    const float range = slider->maxValue - slider->minValue;
    float step = range * kSliderStep;
    // Without the minimum a short whole-number range would never move: 0 to 4 gives a step of 0.4,
    // which rounds to 0.
    if (slider->wholeNumbers) step = std::max(1.0f, std::round(step));
    const float before = slider->value();
    slider->SetValue(before + steps * step);
    return slider->value() != before;
}

void KeyFocus::ScrollIntoView(GameObject& control) {
    for (GameObject* o = control.parent(); o; o = o->parent()) {
        auto* area = o->GetComponent<platform::ScrollRect>();
        if (!area) continue;
        // Measured anew for each list, since scrolling an inner one has already moved the control.
        const Scene::Rect view = Scene::CanvasRect(*o), r = Scene::CanvasRect(control);
        const float top = r.y + std::abs(r.h) / 2 + kScrollMargin, viewTop = view.y + std::abs(view.h) / 2;
        const float bottom = r.y - std::abs(r.h) / 2 - kScrollMargin, viewBottom = view.y - std::abs(view.h) / 2;
        // The top is tested first, so a control taller than its view shows its upper edge. With a
        // top of 222, margin included, and a view top of 200, the list scrolls by -22.
        if (top > viewTop) {
            area->ScrollBy(-(top - viewTop));  // content down: what is above comes into view
        } else if (bottom < viewBottom) {
            area->ScrollBy(viewBottom - bottom);
        }
    }
}

const std::vector<DirectKey>& KeyFocus::DirectKeys() {
    // Built once and kept, so the reference and the names in it stay valid. The names must match
    // the scene's objects, since PressNamed compares them exactly.
    static const std::vector<DirectKey> keys = {
        {'s', "ShopButton", "the shop"},
        {'t', "StudyButton", "study"},
        {'w', "WorkButton", "work"},
        {'i', "StatisticsButton", "statistics"},
        {'p', "PrestigeButton", "prestige"},
        {'a', "AchievementsMainButton", "achievements"},
        {'q', "QuestButton", "quests"},
        {'d', "DailyRewardButton", "the daily prize"},
        {'z', "QuestionButton", "the quiz"},
        {'r', "RisikActionsButton", "risky actions"},
        {'o', "SettingsButton", "settings"},
    };
    return keys;
}

const char* KeyFocus::DirectKeyObject(char letter) {
    for (const DirectKey& key : DirectKeys()) {
        if (key.letter == letter) return key.object;
    }
    return nullptr;
}

}  // namespace app
