#pragma once

#include <cstdint>

#include "frontend/Layout.h"
#include "platform/Math.h"

namespace platform {
class GameObject;
class InputField;
class Scene;
class ScrollRect;
}  // namespace platform

namespace app {

// A finger (or the mouse button) on the game, the same in every front end: a press reaches what
// Scene::PointerPress chooses and holds its control down until the finger lifts; moving the finger
// drags the list it went down on and the slider it holds; the wheel scrolls the list under it.
// Points are window points (origin top left, y down), turned into canvas pixels through the layout.
class PointerInput {
  public:
    // Canvas pixels a list scrolls per notch of the mouse wheel.
    static constexpr float kWheelStepPixels = 90;

    explicit PointerInput(platform::Scene& scene) : scene_(scene) {}

    // The finger goes down; the object hit, or nullptr.
    platform::GameObject* Down(const Layout& layout, platform::Vec2 windowPoint);
    // The finger moves from one point to another while down; true when a list or a slider moved.
    bool Move(const Layout& layout, platform::Vec2 from, platform::Vec2 to);
    void Up();
    // A tap that is over at once (scripts): nothing stays held down.
    platform::GameObject* Tap(const Layout& layout, platform::Vec2 windowPoint);
    // Wheel notches (positive: away from the player, the list moves down); true when a list scrolled.
    bool Wheel(const Layout& layout, platform::Vec2 windowPoint, float notches);

    // The id of the control held down (drawn darker), 0 when none.
    uint64_t pressedObject() const { return pressedObject_; }

    // The text field being edited, or nullptr.
    static platform::InputField* FocusedField(platform::Scene& scene);

  private:
    platform::ScrollRect* ScrollAreaAt(const Layout& layout, platform::Vec2 windowPoint) const;
    platform::ScrollRect* DragArea() const;

    platform::Scene& scene_;
    uint64_t pressedObject_ = 0;
    uint64_t dragArea_ = 0;  // the list the finger went down on
};

}  // namespace app
