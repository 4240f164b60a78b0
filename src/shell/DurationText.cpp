/*
 * Expresses seconds as a count of the largest fitting unit and builds the text key from the unit's
 * name and the plural form of the count. OfWithRest applies the same step a second time to the
 * remainder.
 */
#include "shell/DurationText.h"

#include <algorithm>

#include "shell/StringExtensions.h"

const char* DurationText::PluralForm(int64_t count) {
    if (count == 1) return "One";
    // The last two digits decide: 22 ends in 2 and gives "Few", while 112 leaves 12, one of the
    // exceptions, and gives "Many".
    const int64_t tens = count % 100, ones = count % 10;
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return "Few";
    return "Many";
}

namespace {

// The largest whole unit of a stretch of time: its length in seconds and its name in the keys.
struct Unit {
    int64_t seconds;
    const char* name;
};

Unit LargestUnitOf(int64_t seconds) {
    if (seconds >= 86400) return {86400, "Day"};
    if (seconds >= 3600) return {3600, "Hour"};
    return {60, "Minute"};
}

}  // namespace

std::string DurationText::Of(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    const Unit unit = LargestUnitOf(seconds);
    // 7500 seconds pick the hour, and 7500 / 3600 = 2 leads to the key "UI_DurationHourFew".
    const int64_t count = seconds / unit.seconds;
    return StringExtensions::LocalizeFill(std::string("UI_Duration") + unit.name + PluralForm(count),
                                          {std::to_string(count)});
}

std::string DurationText::OfWithRest(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    // 93900 seconds are one day and 7500 over, which Of turns into 2 hours; the last 5 minutes are
    // dropped.
    const int64_t rest = seconds % LargestUnitOf(seconds).seconds;
    if (rest < 60) return Of(seconds);
    return StringExtensions::LocalizeFill("UI_DurationAnd", {Of(seconds), Of(rest)});
}
