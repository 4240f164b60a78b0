#pragma once

#include <cstdint>
#include <vector>

#include "frontend/Layout.h"
#include "platform/Math.h"

namespace platform {
class GameObject;
class InputField;
class Scene;
class ScrollRect;
}  // namespace platform

namespace app {

// Fingers (or the mouse button) on the game, the same in every front end. A finger going down reaches
// what Scene::PointerDown chooses: world objects (the phone, visitors, treasures) react at once; a
// button or toggle is held and pressed only when the finger lifts on it, unless the finger moved more
// than kSlopPoints first (then it drags the list it went down on instead) or left it. A slider follows
// its finger; one in a list only while the finger goes more sideways than up or down: a finger that
// leaves the slop up or down drags the list and puts the slider back as it was. Only the topmost panel's list
// takes a drag or the wheel: a dialog's shade or background stops them as it stops presses. Let go while
// moving, a list coasts on (ScrollRect); a finger on a coasting list stops it and presses nothing. Several
// fingers at once are told apart by their ids. Points are window points (origin top left, y down), turned
// into canvas pixels through the layout.
class PointerInput {
  public:
    // How far a finger may wander (window points) and still press what it went down on.
    static constexpr float kSlopPoints = 10;

    explicit PointerInput(platform::Scene& scene) : scene_(scene) {}

    // A finger goes down; the object hit, or nullptr.
    platform::GameObject* Down(const Layout& layout, platform::Vec2 windowPoint, int finger = 0);
    // A finger moves while down; true when a list or a slider moved.
    bool Move(const Layout& layout, platform::Vec2 windowPoint, int finger = 0);
    // A finger lifts there: the control it holds is pressed if it is still under it.
    void Up(const Layout& layout, platform::Vec2 windowPoint, int finger = 0);
    // The system took the finger away (a gesture, a call): nothing is pressed.
    void Cancel(int finger = 0);
    // A tap that is over at once (scripts): nothing stays held down.
    platform::GameObject* Tap(const Layout& layout, platform::Vec2 windowPoint);
    // Wheel notches (positive: away from the player, the list moves down), a row each; true when a
    // list scrolled.
    bool Wheel(const Layout& layout, platform::Vec2 windowPoint, float notches);

    // The id of the control held down (drawn darker) by the latest finger, 0 when none.
    uint64_t pressedObject() const;

    // The text field being edited, or nullptr.
    static platform::InputField* FocusedField(platform::Scene& scene);

  private:
    struct Finger {
        int id = 0;
        platform::Vec2 downAt, at;  // window points
        uint64_t control = 0;       // the control held, 0 once the press is given up
        bool slider = false;        // the control is a slider, which follows the finger
        bool sliderInList = false;  // ... in a list, until the finger leaves the slop up or down
        float sliderBefore = 0;     // its value before the finger went down
        uint64_t area = 0;          // the list the finger went down on
        bool dragging = false;      // moved past the slop: the list follows
    };

    // The list a finger at this point would drag: the one of the topmost thing under it, or nullptr.
    platform::ScrollRect* ScrollAreaAt(const Layout& layout, platform::Vec2 windowPoint) const;
    platform::ScrollRect* AreaOf(const Finger& finger) const;
    Finger* Find(int finger);
    void Forget(int finger);

    platform::Scene& scene_;
    std::vector<Finger> fingers_;  // in the order they went down
};

}  // namespace app
