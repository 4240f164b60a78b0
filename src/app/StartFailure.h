#pragma once

#include <string>

namespace app {

// How a start that failed is told to the player: always on stderr, and also in a message box where
// there is a display to show one on, since a player who started the game from the desktop's menu sees
// no terminal. Every failure a player can meet goes this way: a data folder or lock file that cannot be
// written, another game on the same save, no usable font, unreadable content, no window.
struct StartFailure {
    // Whether a message box can be shown: a display (X11's DISPLAY or Wayland's WAYLAND_DISPLAY, each
    // counted only when set and not empty) and no video driver asked for that draws nowhere (SDL's
    // dummy and offscreen drivers).
    static bool CanShowBox(const char* display, const char* waylandDisplay, const char* videoDriver);
    // The same, from this process's environment.
    static bool CanShowBox();
    // The box's text in English and Polish: that another game runs on the save, or what stopped this one.
    static std::string BoxText(const std::string& error, bool anotherGameRuns);
    // Writes the error on stderr, then shows the box where one can be shown.
    static void Tell(const std::string& error, bool anotherGameRuns);
};

}  // namespace app
