#pragma once

#include <cstdint>
#include <string>

// A stretch of time in words of the current language, in its largest whole unit: "3 days", "1 hour",
// "25 minutes" ("3 dni", "1 godzina", "25 minut"). Under a minute is 0 minutes.
class DurationText {
  public:
    static std::string Of(int64_t seconds);
    // The same and, when a minute or more is left over, the rest in its own largest unit: "1 day and
    // 2 hours", "3 hours and 5 minutes" ("1 dzień i 2 godziny").
    static std::string OfWithRest(int64_t seconds);
    // The grammatical number of a count: "One", "Few" or "Many" (Polish has all three; English uses
    // "Few" and "Many" alike), the last part of the keys "UI_Duration{Unit}{form}".
    static const char* PluralForm(int64_t count);
};
