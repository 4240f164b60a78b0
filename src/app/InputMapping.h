#pragma once

#include <SDL.h>

#include <optional>

#include "frontend/KeyFocus.h"

namespace app {

// The desktop's keys and game controllers as the game hears them: which SDL key or controller button
// moves the focus or presses (KeyFocus), and which is the back key. Text being typed into a field takes
// the keys first (GameWindow).
class InputMapping {
  public:
    // Tab (Shift+Tab back), the arrows, Enter and Space; nothing for any other key.
    static std::optional<FocusCommand> ForKey(SDL_Keycode key, Uint16 modifiers);
    // A letter that presses a feature's control on the main screen (no modifier held), else 0.
    static char DirectLetter(SDL_Keycode key, Uint16 modifiers);

    // A controller button: the d-pad moves, A presses, a shoulder button taps the phone.
    static std::optional<FocusCommand> ForPadButton(Uint8 button);
    // B and Back are the back key.
    static bool IsPadBack(Uint8 button);

    // The left stick as four d-pad directions: a move when it is pushed past kPushed (of 32767) one
    // way, and again only after it came back inside kReleased, so one push is one move.
    class Stick {
      public:
        static constexpr int kPushed = 20000, kReleased = 12000;
        // A new position of one axis (SDL_CONTROLLER_AXIS_LEFTX or LEFTY); the move it makes, if any.
        std::optional<FocusCommand> Axis(Uint8 axis, Sint16 value);

      private:
        int x_ = 0, y_ = 0;  // -1, 0, 1: the way each axis is held
    };
};

}  // namespace app
