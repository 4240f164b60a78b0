#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace app {

// The computer's clock and time zone, read once per frame: every component sees the same moment during
// a frame, and a pause notice sent before the clock is read again still carries the time of the last
// frame (so, after the machine slept, the game learns when the player really left).
class FrameClock : public platform::Clock {
  public:
    FrameClock() { Sample(); }
    int64_t UnixSeconds() const override { return unixSeconds_; }
    platform::LocalDateTime LocalNow() const override { return local_; }
    // Reads the computer's clock again; the seconds the engine passes are not needed.
    void Advance(double /*seconds*/) override { Sample(); }

  private:
    void Sample();
    int64_t unixSeconds_ = 0;
    platform::LocalDateTime local_;
};

}  // namespace app
