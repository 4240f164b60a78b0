/*
 * Keeps the window's rectangle and mode in the settings and computes where a window goes on given
 * display areas. Load rejects an unusable size but only clamps a position, since FitTo can bring
 * any position back onto a display. The geometry is plain integer arithmetic on rectangles.
 */
#include "frontend/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

#include "platform/Settings.h"

namespace app {

namespace {

// Uses 64 bits because edges and areas can exceed an int. Both sides are tested, as two negative
// ones would multiply to a positive area.
int64_t OverlapArea(const WindowPlacement& p, const WindowPlacement::Area& a) {
    const int64_t w = std::min<int64_t>(int64_t{p.x} + p.width, int64_t{a.x} + a.width) - std::max(p.x, a.x);
    const int64_t h =
        std::min<int64_t>(int64_t{p.y} + p.height, int64_t{a.y} + a.height) - std::max(p.y, a.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The start of a span of `size` inside [start, start + room): as close to `wanted` as fits.
int Inside(int wanted, int size, int start, int room) {
    // The max keeps the upper bound from falling below start, so an oversized span begins at
    // start. Wanting 1800 for a size of 400 in 0 to 1920 gives 1520.
    return std::clamp(wanted, start, start + std::max(0, room - size));
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const platform::Settings& settings) {
    if (!settings.HasKey("windowWidth") || !settings.HasKey("windowHeight")) return std::nullopt;
    WindowPlacement p;
    p.width = settings.GetInt("windowWidth");
    p.height = settings.GetInt("windowHeight");
    if (p.width < 1 || p.height < 1 || p.width > kMaxSide || p.height > kMaxSide) return std::nullopt;
    // Negative positions are kept: a display left of or above the main one has them.
    p.x = std::clamp(settings.GetInt("windowX"), -kMaxSide, kMaxSide);
    p.y = std::clamp(settings.GetInt("windowY"), -kMaxSide, kMaxSide);
    p.fullScreen = settings.GetInt("windowFullScreen") == 1;
    p.maximized = settings.GetInt("windowMaximized") == 1;
    return p;
}

void WindowPlacement::Store(platform::Settings& settings) const {
    // Remembered so that a hold set by the caller outlasts this call.
    const bool held = settings.writesHeld();
    settings.HoldWrites(true);  // one write for the six values
    settings.SetInt("windowX", x);
    settings.SetInt("windowY", y);
    settings.SetInt("windowWidth", width);
    settings.SetInt("windowHeight", height);
    settings.SetInt("windowFullScreen", fullScreen ? 1 : 0);
    settings.SetInt("windowMaximized", maximized ? 1 : 0);
    settings.HoldWrites(held);
}

WindowPlacement WindowPlacement::FirstWindow(const Area& display, int minWidth, int minHeight) {
    // Even sides: a window scaled to half its size on a HiDPI display keeps whole pixels.
    int width = display.width * 2 / 3 / 16 * 16;
    int height = width / 16 * 9;
    // A tall window bar or a short, wide display: the window keeps a tenth of the height free.
    if (const int room = display.height * 9 / 10; height > room) {
        // A multiple of 18 is even and divides by 9, so the width is exactly 16:9: a room of 1260
        // gives 2240 x 1260.
        height = room / 18 * 18;
        width = height / 9 * 16;
    }
    WindowPlacement first;
    // The display's limit is applied last, so it wins over the minimum.
    first.width = std::min(std::max(width, minWidth), display.width);
    first.height = std::min(std::max(height, minHeight), display.height);
    first.x = display.x + (display.width - first.width) / 2;
    first.y = display.y + (display.height - first.height) / 2;
    return first;
}

WindowPlacement WindowPlacement::FitTo(const std::vector<Area>& displays, int minWidth, int minHeight) const {
    const Area* first = nullptr;
    const Area* best = nullptr;
    int64_t bestOverlap = 0;
    for (const Area& d : displays) {
        if (d.width < 1 || d.height < 1) continue;
        if (!first) first = &d;
        // On equal overlap the earlier display wins.
        if (int64_t overlap = OverlapArea(*this, d); overlap > bestOverlap) {
            best = &d;
            bestOverlap = overlap;
        }
    }
    if (!first) return *this;
    WindowPlacement fitted = *this;
    const Area& d = best ? *best : *first;
    // The size is settled first, because the position below depends on it.
    fitted.width = std::min(std::max(width, minWidth), d.width);
    fitted.height = std::min(std::max(height, minHeight), d.height);
    if (best) {
        fitted.x = Inside(x, fitted.width, d.x, d.width);
        fitted.y = Inside(y, fitted.height, d.y, d.height);
    } else {
        fitted.x = d.x + (d.width - fitted.width) / 2;
        fitted.y = d.y + (d.height - fitted.height) / 2;
    }
    return fitted;
}

}  // namespace app
