#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace app {

// Local calendar moments as the command line and scripts write them: "YYYY-MM-DD HH:MM:SS".
class DateTime {
  public:
    // Reads exactly "YYYY-MM-DD HH:MM:SS" (a 'T' may stand for the space), years 1970..9999, with real
    // calendar days (leap years included). The weekday is filled in. Empty when anything is off.
    static std::optional<platform::LocalDateTime> Parse(std::string_view text);
    static std::string Format(const platform::LocalDateTime& t);
    // Seconds since 1970-01-01 00:00 of these calendar fields read as UTC.
    static int64_t UnixAsUtc(const platform::LocalDateTime& t);
    // How far this computer's time zone is ahead of UTC at a local moment, in seconds
    // (for Warsaw in winter: 3600).
    static int64_t SystemUtcOffsetAt(const platform::LocalDateTime& local);
    // The offset at a UTC moment.
    static int64_t SystemUtcOffsetAtUnix(int64_t unixSeconds);
    // A pretend clock that scripts can move, in this computer's time zone, starting at a local moment
    // (or now).
    static std::unique_ptr<platform::FakeClock> PretendClock(
        const std::optional<platform::LocalDateTime>& start);
    // The clock a run plays on: a pretend one (also left in `pretend`) for a script or a given start,
    // else the computer's, read once per frame.
    static std::unique_ptr<platform::Clock> RunClock(bool scripted,
                                                     const std::optional<platform::LocalDateTime>& start,
                                                     platform::FakeClock*& pretend);
};

}  // namespace app
