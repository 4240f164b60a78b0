#include "shell/DurationText.h"

#include <algorithm>

#include "shell/StringExtensions.h"

const char* DurationText::PluralForm(int64_t count) {
    if (count == 1) return "One";
    const int64_t tens = count % 100, ones = count % 10;
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return "Few";
    return "Many";
}

std::string DurationText::Of(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    const char* unit = "Minute";
    int64_t count = seconds / 60;
    if (seconds >= 86400) {
        unit = "Day";
        count = seconds / 86400;
    } else if (seconds >= 3600) {
        unit = "Hour";
        count = seconds / 3600;
    }
    return StringExtensions::LocalizeFill(std::string("UI_Duration") + unit + PluralForm(count),
                                          {std::to_string(count)});
}
