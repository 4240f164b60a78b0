/*
 * Takes both the Unix seconds and the local date fields from one clock reading, so they agree.
 */
#include "frontend/FrameClock.h"

#include <ctime>

namespace app {

void FrameClock::Sample() {
    std::time_t now = std::time(nullptr);
    unixSeconds_ = static_cast<int64_t>(now);
    std::tm tm{};
    localtime_r(&now, &tm);
    local_ = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace app
