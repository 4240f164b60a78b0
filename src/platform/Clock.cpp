/*
 * Tells the time from the system or from a microsecond count moved by hand. Both LocalNow methods
 * keep their last result with the second it belongs to and convert again only when that second
 * changes. The fake clock shifts its UTC second by the offset and passes it to CivilFromUnix,
 * which knows no time zones.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

int64_t SystemClock::UnixSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::LocalNow() const {
    const std::time_t now = std::time(nullptr);
    if (now == localFor_) return localNow_;
    std::tm tm{};
    localtime_r(&now, &tm);
    localFor_ = now;
    localNow_ = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    return localNow_;
}

int64_t FakeClock::UnixSeconds() const {
    // Division truncates towards zero, so a negative remainder takes one second more off: -1
    // microsecond belongs to second -1, not 0.
    int64_t seconds = microseconds_ / 1000000;
    return microseconds_ % 1000000 < 0 ? seconds - 1 : seconds;
}

void FakeClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    // Held between 1970 and the end of year 9999, so that no jump, however large or repeated, overflows.
    constexpr double kLatest = 253402300799.0 * 1e6;
    const double moved = static_cast<double>(microseconds_) + seconds * 1e6;
    microseconds_ = std::llround(std::clamp(moved, 0.0, kLatest));
}

LocalDateTime FakeClock::LocalNow() const {
    const int64_t local = UnixSeconds() + utcOffsetSeconds;
    if (local != localFor_) {
        localNow_ = CivilFromUnix(local);
        localFor_ = local;
    }
    return localNow_;
}

LocalDateTime CivilFromUnix(int64_t seconds) {
    // Rounds down before 1970 too: second -1 gives day -1, and the rest of 86399 is 23:59:59.
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    int64_t rest = seconds - days * 86400;
    LocalDateTime t;
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    // days % 7 can be as low as -6; adding 11 (Thursday's 4 plus 7) keeps the sum positive. Day -1
    // gives 10 % 7 = 3, Wednesday.
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    // Days to civil date with 400-year eras (March-based years make leap days fall last).
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March: for 1970-01-01 doy is 306 and mp is 1532 / 153 = 10, January, which
    // belongs to the next civil year.
    int64_t mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    return t;
}

}  // namespace platform
