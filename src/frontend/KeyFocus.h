#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace app {

// What a key or a gamepad asks of the focus.
enum class FocusCommand {
    Next,      // Tab: the next control in reading order (round to the first)
    Previous,  // Shift+Tab
    Up,        // the arrows, the d-pad, the left stick: the nearest control that way
    Down,      //   (Left and Right move a focused slider's value instead)
    Left,
    Right,
    Press,  // Enter, Space, the pad's A: presses the focused control; with none, taps the phone
    Tap,    // a shoulder button: taps the phone whatever has the focus
};

// A direct key of the main screen: the letter that presses a feature's control.
struct DirectKey {
    char letter;         // lower case
    const char* object;  // the control's object
    const char* what;    // for the help text
};

// Playing without a mouse, the same in every front end: a focus that moves over the controls a player
// could press now, drawn as a ring (DrawState::focusedObject) while keys or a pad are in use.
//
// The controls are those of the topmost panel: every button, switch, slider and text field drawn
// above the last dim layer (an active picture that takes presses and covers the whole canvas, as a
// panel's shade does) on that layer's canvas; with no panel open, those of every canvas (the main
// screen). Hidden objects, controls under a CanvasGroup that lets presses through and controls without
// a size are left out; controls scrolled out of a list's view stay in, and the list scrolls to show
// the one that takes the focus. An arrow goes to the nearest control in line that way (sharing some of
// the column or row), else to the nearest that way, straight on before a little nearer off to the side. Their order is reading order: rows from the top (controls whose
// centres lie within half the first one's height of each other), each from the left; a panel's help
// and close buttons (named ...Help, ...Close) come last, so the first Tab lands on what it is for.
class KeyFocus {
  public:
    explicit KeyFocus(platform::Scene& scene) : scene_(scene) {}

    // The controls the focus may rest on now, in reading order.
    std::vector<platform::GameObject*> Controls() const;
    // The control with the focus, nullptr when none (it has gone, or its panel is no longer on top).
    platform::GameObject* focused() const;
    // Its id for the ring: 0 while the ring is hidden or nothing has the focus.
    uint64_t ringObject() const;

    // Carries out a command; true when something changed (the focus moved, a control was pressed, the
    // phone was tapped, a slider moved). From no focus, every move goes to the first control (Previous:
    // the last). A button clicks, a switch flips, a text field starts taking the typing.
    bool Handle(FocusCommand command);
    // Presses the named control when it is among Controls() (a direct key).
    bool PressNamed(const std::string& objectName);

    // The ring shows while keys or a pad are in use; a mouse press hides it and lets the focus go.
    void ShowRing() { ringShown_ = true; }
    void LetGo();
    bool ringShown() const { return ringShown_; }

    // The main screen's direct keys, in the order the help lists them.
    static const std::vector<DirectKey>& DirectKeys();
    // The object a letter presses, or nullptr.
    static const char* DirectKeyObject(char letter);

    // A slider moves this share of its range per Left or Right.
    static constexpr float kSliderStep = 0.1f;

  private:
    bool Focus(platform::GameObject* control);
    bool Press(platform::GameObject& control);
    bool TapPhone();
    platform::GameObject* Nearest(platform::GameObject& from, FocusCommand direction,
                                  const std::vector<platform::GameObject*>& controls) const;
    bool MoveSlider(platform::GameObject& control, float steps);
    // Scrolls the lists around a control until it lies inside their views.
    void ScrollIntoView(platform::GameObject& control);

    platform::Scene& scene_;
    uint64_t focused_ = 0;
    bool ringShown_ = false;
};

}  // namespace app
