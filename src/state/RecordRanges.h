#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "state/PlayerStatsInstance.h"

// What the content allows a record to hold: the highest level of each shop and study item, the most
// prestige resets, and so on. The scene fills it from its tables; the defaults are generous limits
// for a record checked without the scene's content (tools and tests).
struct RecordBounds {
    static constexpr int32_t kLevelLimit = 100000;

    std::array<int32_t, 25> shopMaxLevel = Filled(kLevelLimit);   // basic maximum, before prestige
    std::array<int32_t, 25> studyMaxLevel = Filled(kLevelLimit);  // highest level reachable
    int32_t maxUpgradeLevels = kLevelLimit;                       // most prestige can add to shop maxima
    int32_t maxDeletedAccounts = 1000;
    int32_t highestRank = 5;
    int32_t characterCount = 1000;
    int32_t maxIdleDays = 3650;

  private:
    static constexpr std::array<int32_t, 25> Filled(int32_t value) {
        std::array<int32_t, 25> values{};
        values.fill(value);
        return values;
    }
};

// Brings a decoded record into the ranges the game relies on before anyone uses it, whether it came
// from Save.json or from a pasted text: balances finite and not negative, counters not negative and
// well below the end of their type, levels and indexes inside the content's tables, multipliers not
// below their neutral value, times within a century of now, strings of bounded length. Every value
// the game itself can reach is left as it is.
//
// It also holds the saturating arithmetic that the game uses on record values, so that no counter
// wraps and no balance becomes infinite.
class RecordRanges {
  public:
    // Counters stop here: more than any player reaches, and far enough below 2^31 to keep adding.
    static constexpr int32_t kCounterLimit = 1000000000;
    // Times further than this from now are taken as now (about a hundred years).
    static constexpr int64_t kTimeWindowSeconds = int64_t{100} * 366 * 86400;
    // Characters (not bytes): what the character creation panel allows, and a bound for the rest.
    static constexpr std::size_t kNickCharacters = 20;
    static constexpr std::size_t kCityCharacters = 30;
    static constexpr std::size_t kOtherCharacters = 16;

    // Corrects the record in place; one line per corrected field ("actualRank: 99 -> 5").
    static std::vector<std::string> Apply(PlayerStatsInstance& record, const RecordBounds& bounds,
                                          int64_t nowUnix);
    // Apply, then one log line naming the source ("the save", "the pasted text") and what changed.
    static void ApplyAndLog(PlayerStatsInstance& record, const RecordBounds& bounds, int64_t nowUnix,
                            const std::string& source);

    // value + amount, held between 0 and kCounterLimit.
    static int32_t AddToCounter(int32_t value, int64_t amount);
    // A balance or gain kept finite: +inf becomes the largest double, -inf the lowest, NaN 0.
    static double Finite(double value);
    // The number of characters in a UTF-8 text (the bytes that do not continue a character).
    static std::size_t CharacterCount(std::string_view text);
    // The text cut after at most `characters` characters, never inside one.
    static std::string CutToCharacters(std::string_view text, std::size_t characters);
};
