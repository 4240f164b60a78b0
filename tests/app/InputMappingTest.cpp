#include <gtest/gtest.h>

#include "app/InputMapping.h"

namespace app {
namespace {

TEST(InputMapping, KeysMoveAndPressTheFocus) {
    const struct {
        SDL_Keycode key;
        Uint16 modifiers;
        std::optional<FocusCommand> command;
    } cases[] = {
        {SDLK_TAB, KMOD_NONE, FocusCommand::Next},
        {SDLK_TAB, KMOD_LSHIFT, FocusCommand::Previous},
        {SDLK_UP, KMOD_NONE, FocusCommand::Up},
        {SDLK_DOWN, KMOD_NONE, FocusCommand::Down},
        {SDLK_LEFT, KMOD_NONE, FocusCommand::Left},
        {SDLK_RIGHT, KMOD_NONE, FocusCommand::Right},
        {SDLK_RETURN, KMOD_NONE, FocusCommand::Press},
        {SDLK_KP_ENTER, KMOD_NONE, FocusCommand::Press},
        {SDLK_SPACE, KMOD_NONE, FocusCommand::Press},
        {SDLK_ESCAPE, KMOD_NONE, std::nullopt},  // the back key, handled apart
        {SDLK_s, KMOD_NONE, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(InputMapping::ForKey(c.key, c.modifiers), c.command) << c.key;
}

TEST(InputMapping, DirectLettersWithoutModifiers) {
    EXPECT_EQ(InputMapping::DirectLetter(SDLK_s, KMOD_NONE), 's');
    EXPECT_EQ(InputMapping::DirectLetter(SDLK_s, KMOD_LSHIFT), 's');
    EXPECT_EQ(InputMapping::DirectLetter(SDLK_s, KMOD_LCTRL), 0);  // a shortcut of the desktop's
    EXPECT_EQ(InputMapping::DirectLetter(SDLK_s, KMOD_LALT), 0);
    EXPECT_EQ(InputMapping::DirectLetter(SDLK_x, KMOD_NONE), 0);  // no feature of its own
    EXPECT_EQ(InputMapping::DirectLetter(SDLK_1, KMOD_NONE), 0);
}

TEST(InputMapping, PadButtons) {
    EXPECT_EQ(InputMapping::ForPadButton(SDL_CONTROLLER_BUTTON_DPAD_UP), FocusCommand::Up);
    EXPECT_EQ(InputMapping::ForPadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), FocusCommand::Left);
    EXPECT_EQ(InputMapping::ForPadButton(SDL_CONTROLLER_BUTTON_A), FocusCommand::Press);
    EXPECT_EQ(InputMapping::ForPadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), FocusCommand::Tap);
    EXPECT_EQ(InputMapping::ForPadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), FocusCommand::Tap);
    EXPECT_EQ(InputMapping::ForPadButton(SDL_CONTROLLER_BUTTON_B), std::nullopt);
    EXPECT_TRUE(InputMapping::IsPadBack(SDL_CONTROLLER_BUTTON_B));
    EXPECT_TRUE(InputMapping::IsPadBack(SDL_CONTROLLER_BUTTON_BACK));
    EXPECT_FALSE(InputMapping::IsPadBack(SDL_CONTROLLER_BUTTON_A));
}

TEST(InputMapping, OnePushOfTheStickIsOneMove) {
    InputMapping::Stick stick;
    const auto y = SDL_CONTROLLER_AXIS_LEFTY, x = SDL_CONTROLLER_AXIS_LEFTX;
    const struct {
        SDL_GameControllerAxis axis;
        Sint16 value;
        std::optional<FocusCommand> move;
    } steps[] = {
        {y, 5000, std::nullopt},              // resting, a little off centre
        {y, 25000, FocusCommand::Down},       // pushed down (SDL's y grows downwards)
        {y, 32767, std::nullopt},             // held: no more moves
        {y, 15000, std::nullopt},             // easing, not yet back
        {y, 25000, std::nullopt},             // so pushing again is the same push
        {y, 0, std::nullopt},                 // back in the middle
        {y, -32768, FocusCommand::Up},        // the other way (the lowest value too)
        {y, 32767, FocusCommand::Down},       // straight across: a new way
        {x, -30000, FocusCommand::Left},      // the other axis on its own
        {x, 30000, FocusCommand::Right},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, std::nullopt},  // the right stick moves nothing
    };
    for (const auto& s : steps) EXPECT_EQ(stick.Axis(s.axis, s.value), s.move) << s.axis << " " << s.value;
}

}  // namespace
}  // namespace app
