#pragma once

#include <climits>
#include <cstdint>

namespace platform {

// A local calendar moment. weekday: 0 = Sunday .. 6 = Saturday; month 1..12; day 1..31.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, weekday = 4, hour = 0, minute = 0, second = 0;
};

// The wall clock. UnixSeconds are whole seconds since 1970-01-01 00:00 UTC, fraction dropped.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t UnixSeconds() const = 0;
    virtual LocalDateTime LocalNow() const = 0;
    // Called by the engine every frame with the real time that passed; only fake clocks use it.
    virtual void Advance(double /*seconds*/) {}
};

// The computer's clock and time zone.
// The local time is worked out once a second: several parts of the game ask for it every frame.
class SystemClock : public Clock {
  public:
    int64_t UnixSeconds() const override;
    LocalDateTime LocalNow() const override;

  private:
    mutable int64_t localFor_ = INT64_MIN;  // the second localNow_ belongs to
    mutable LocalDateTime localNow_;
};

// A clock that tests and tools set; it moves with the real time the engine advances, and stays between
// 1970 and the end of year 9999 however far it is moved.
// The local time is UTC shifted by utcOffsetSeconds.
class FakeClock : public Clock {
  public:
    explicit FakeClock(int64_t unixSeconds = 1767225600 /* 2026-01-01 00:00 UTC */)
        : microseconds_(unixSeconds * 1000000) {}
    int64_t UnixSeconds() const override;
    LocalDateTime LocalNow() const override;
    void Advance(double seconds) override;
    void Set(int64_t unixSeconds) { microseconds_ = unixSeconds * 1000000; }
    int64_t utcOffsetSeconds = 0;

  private:
    // Whole microseconds, so that many frames of 1/60 s add up to whole seconds.
    int64_t microseconds_;
    // The last local time asked for, kept while the shifted second is the same.
    mutable int64_t localFor_ = INT64_MIN;
    mutable LocalDateTime localNow_;
};

// The civil date of a count of days since 1970-01-01 (proleptic Gregorian).
LocalDateTime CivilFromUnix(int64_t seconds);

}  // namespace platform
