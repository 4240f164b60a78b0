/*
 * Translates SDL keys, controller buttons and stick positions into focus commands, answering
 * nullopt or 0 for input that has no meaning here. The key and button lookups keep no state. A
 * Stick remembers which way each axis is held, so one stick's positions must reach the same object
 * in order.
 */
#include "app/InputMapping.h"

namespace app {

std::optional<FocusCommand> InputMapping::ForKey(SDL_Keycode key, Uint16 modifiers) {
    switch (key) {
        case SDLK_TAB:
            return modifiers & KMOD_SHIFT ? FocusCommand::Previous : FocusCommand::Next;
        case SDLK_UP:
            return FocusCommand::Up;
        case SDLK_DOWN:
            return FocusCommand::Down;
        case SDLK_LEFT:
            return FocusCommand::Left;
        case SDLK_RIGHT:
            return FocusCommand::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return FocusCommand::Press;
        default:
            return std::nullopt;
    }
}

char InputMapping::DirectLetter(SDL_Keycode key, Uint16 modifiers) {
    // Shift is let through: SDL keycodes ignore it, so Shift+C still gives 'c'.
    if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return 0;
    if (key < SDLK_a || key > SDLK_z) return 0;
    const char letter = static_cast<char>('a' + (key - SDLK_a));
    // A letter counts only if KeyFocus has an object for it.
    return KeyFocus::DirectKeyObject(letter) ? letter : 0;
}

std::optional<FocusCommand> InputMapping::ForPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return FocusCommand::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return FocusCommand::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return FocusCommand::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return FocusCommand::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return FocusCommand::Press;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return FocusCommand::Tap;
        default:
            return std::nullopt;
    }
}

bool InputMapping::IsPadBack(Uint8 button) {
    return button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK;
}

std::optional<FocusCommand> InputMapping::Stick::Axis(Uint8 axis, Sint16 value) {
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
    int& held = horizontal ? x_ : y_;
    // Widened to int because -32768 negates to 32768, one more than Sint16 holds.
    const int magnitude = value < 0 ? -static_cast<int>(value) : value;
    if (magnitude < kReleased) {
        held = 0;
        return std::nullopt;
    }
    if (magnitude < kPushed) return std::nullopt;  // between the two: as it was
    const int way = value < 0 ? -1 : 1;
    // Positions 21000, 15000, 22000 give one Right, since 15000 does not release the axis; 11000
    // would. A jump from 21000 straight to -21000 still gives Left, because the held way differs.
    if (held == way) return std::nullopt;
    held = way;
    // SDL's y axis grows downwards.
    if (horizontal) return way < 0 ? FocusCommand::Left : FocusCommand::Right;
    return way < 0 ? FocusCommand::Up : FocusCommand::Down;
}

}  // namespace app
