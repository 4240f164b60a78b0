#pragma once

#include <optional>
#include <vector>

namespace platform {
class Settings;
}

namespace app {

// Where the player left the game's window: its size and place while windowed (in screen points: the
// size of its inside, the place of its frame's top-left corner, which is what a window manager places),
// and whether it was full screen or maximised. Kept in
// settings.json (windowX, windowY, windowWidth, windowHeight, windowFullScreen, windowMaximized) and
// restored at the next start, fitted to the displays that exist then.
struct WindowPlacement {
    // A part of the desktop in screen points: a display's usable area (without panels and docks).
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    int x = 0, y = 0, width = 0, height = 0;
    bool fullScreen = false;
    bool maximized = false;

    // The largest window side taken from settings.json; beyond it the stored placement is ignored.
    static constexpr int kMaxSide = 16384;

    // The stored placement, or nothing when none is stored or its size is unusable.
    static std::optional<WindowPlacement> Load(const platform::Settings& settings);
    void Store(platform::Settings& settings) const;

    // The first window on a display with this usable area: two thirds of its width at 16:9 (less where
    // the area is too short for that), no smaller than minWidth x minHeight unless the area is, centred.
    // SDL2 does not scale windows on every desktop, so a window sized in fixed points would be a small
    // one on a large screen.
    static WindowPlacement FirstWindow(const Area& display, int minWidth, int minHeight);

    // This placement moved and shrunk to lie inside the display it overlaps most (the first display,
    // centred there, when it overlaps none, e.g. on a display that is gone), no smaller than
    // minWidth x minHeight unless the display itself is. Unchanged when no display is known (areas
    // without a size are skipped).
    WindowPlacement FitTo(const std::vector<Area>& displays, int minWidth, int minHeight) const;
};

}  // namespace app
