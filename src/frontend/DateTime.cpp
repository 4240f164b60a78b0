/*
 * Converts between text, calendar fields and Unix seconds, and builds the clock a run plays on.
 * The calendar arithmetic reads the fields as UTC; the computer's time zone enters through the C
 * library in the two SystemUtcOffset methods. PretendClock joins the two by taking the offset off
 * the local fields to get the real moment.
 */
#include "frontend/DateTime.h"

#include <cstdio>
#include <ctime>

#include "frontend/FrameClock.h"

namespace app {

using platform::LocalDateTime;

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Reads exactly `digits` decimal digits at pos.
bool ReadNumber(std::string_view text, size_t pos, size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day is the last day of its year.
    y -= m <= 2 ? 1 : 0;
    // Division rounds towards zero, so 399 is taken off a negative year first to round down: year
    // -1 falls in era -1 with yoe 399.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // March is month 0: 1 March gives 2 / 5 + 1 - 1 = 0, and 1 April gives 155 / 5 = 31, the
    // length of March.
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<LocalDateTime> DateTime::Parse(std::string_view text) {
    // YYYY-MM-DD HH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    LocalDateTime t;
    if (!ReadNumber(text, 0, 4, t.year) || !ReadNumber(text, 5, 2, t.month) ||
        !ReadNumber(text, 8, 2, t.day) || !ReadNumber(text, 11, 2, t.hour) ||
        !ReadNumber(text, 14, 2, t.minute) || !ReadNumber(text, 17, 2, t.second)) {
        return std::nullopt;
    }
    // ReadNumber takes no minus sign, so the time fields need only upper limits. The month is
    // tested before DaysInMonth, which indexes its table with it.
    if (t.year < 1970 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    t.weekday = platform::CivilFromUnix(UnixAsUtc(t)).weekday;
    return t;
}

std::string DateTime::Format(const LocalDateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buffer;
}

int64_t DateTime::UnixAsUtc(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

int64_t DateTime::SystemUtcOffsetAt(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the time zone rules decide
    std::time_t moment = std::mktime(&tm);
    // When mktime cannot place the time, the offset falls back to 0.
    if (moment == static_cast<std::time_t>(-1)) return 0;
    return SystemUtcOffsetAtUnix(static_cast<int64_t>(moment));
}

int64_t DateTime::SystemUtcOffsetAtUnix(int64_t unixSeconds) {
    std::time_t at = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (!localtime_r(&at, &tm)) return 0;
    LocalDateTime local{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
                        tm.tm_hour,        tm.tm_min,     tm.tm_sec};
    // In a zone one hour ahead of UTC, moment 0 reads 01:00 on 1 January 1970, so the result is
    // 3600 - 0.
    return UnixAsUtc(local) - unixSeconds;
}

std::unique_ptr<platform::FakeClock> DateTime::PretendClock(
    const std::optional<platform::LocalDateTime>& start) {
    auto clock = std::make_unique<platform::FakeClock>();
    if (start) {
        clock->utcOffsetSeconds = SystemUtcOffsetAt(*start);
        // A start at 12:00 with an offset of 3600 is the moment 11:00 UTC.
        clock->Set(UnixAsUtc(*start) - clock->utcOffsetSeconds);
    } else {
        int64_t now = static_cast<int64_t>(std::time(nullptr));
        clock->utcOffsetSeconds = SystemUtcOffsetAtUnix(now);
        clock->Set(now);
    }
    return clock;
}

std::unique_ptr<platform::Clock> DateTime::RunClock(bool scripted,
                                                    const std::optional<platform::LocalDateTime>& start,
                                                    platform::FakeClock*& pretend) {
    pretend = nullptr;
    if (!scripted && !start) return std::make_unique<FrameClock>();
    auto clock = PretendClock(start);
    // This pointer does not own the clock: it is good only as long as the caller keeps the
    // returned one.
    pretend = clock.get();
    return clock;
}

}  // namespace app
