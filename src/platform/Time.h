#pragma once

#include <cstdint>

namespace platform {

// Game time runs at timeScale (0 stops it) and is what timers and physics count; real time always runs.
// All values in seconds.
struct Time {
    double time = 0;               // game seconds since the scene started
    double deltaTime = 0;          // game seconds of this frame
    double unscaledTime = 0;       // real seconds since the scene started
    double unscaledDeltaTime = 0;  // real seconds of this frame
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;  // a long stall counts as at most this much game time
    int64_t frameCount = 0;
};

}  // namespace platform
