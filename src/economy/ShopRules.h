#pragma once

#include <cstdint>

#include "state/PlayerStatsInstance.h"

// The shop's arithmetic as plain functions of the record and an item's scene values. ShopManagear and
// ShopItem call them and show the results; nothing here touches the screen.
//
// Level L (counted from 0) of an item costs
//   studyFactor × (basePrice × 1.0499999523162842 × (L / 15 + 1)) × shopPriceMultipler
// in double precision, where L / 15 is integer division. Levels at or above the maximum in force (the
// item's own maximum plus givedMaxUpgradeLevels) cost nothing and are never bought.
namespace ShopRules {

// One shop item as the scene gives it.
struct Item {
    int32_t index = 0;  // into the record's shop arrays, 0..24
    double basePrice = 0;
    int32_t basicMaxLevel = 0;
    double clickGain = 0;  // attention per click added by one level
    double idleGain = 0;   // attention per second added by one level
    double cashGain = 0;   // cash per second added by one level
};

inline constexpr int32_t kItems = 25;
// 1.05 as the nearest single-precision value, widened: the price curve is built on exactly this.
inline constexpr double kLevelPriceFactor = 1.0499999523162842;
// The amount control's last step: as many levels as the attention held pays for.
inline constexpr int32_t kBuyMax = 0;

// The item's index is one of the record's shop arrays.
bool InRecord(int32_t index);
// The study discount on prices: 1 − 0.025 × study item 5's level, computed in single precision (level 4
// gives 0.8999999761581421).
double StudyPriceFactor(int32_t studyLevel5);
// An item's maximum level in force: its basic maximum plus the levels added by prestige.
int64_t MaxLevelInForce(const PlayerStatsInstance& s, int32_t basicMaxLevel);
// The price of one level, with the study factor and the record's price factor.
double LevelPrice(const PlayerStatsInstance& s, double studyFactor, double basePrice, int64_t level);
// The sum of the prices of the next `count` levels that are below the maximum; 0 for an index outside
// the record.
double TotalPrice(const PlayerStatsInstance& s, double studyFactor, const Item& item, int32_t count);
// How many of the item's next levels the attention held pays for, up to the maximum.
int32_t AffordableLevels(const PlayerStatsInstance& s, double studyFactor, const Item& item);
// The levels an amount of the control stands for now: the amount itself, or for kBuyMax the
// affordable levels (at least one, so a price is always shown).
int32_t LevelsFor(const PlayerStatsInstance& s, double studyFactor, const Item& item, int32_t amount);
// The amount control's cycle: 1 → 5 → 10 → 25 → 50 → Max → 1 (anything else → 1).
int32_t NextBuyAmount(int32_t amount);
// The amount is one of that cycle's steps.
bool IsBuyAmount(int32_t amount);

struct Purchase {
    enum class Outcome {
        Bought,        // paid and credited
        TooExpensive,  // the attention held does not cover the price; nothing changed
        AtMaximum,     // no level is left below the maximum; nothing changed
        NoSuchItem,    // the index is outside the record; nothing changed
    };
    Outcome outcome = Outcome::NoSuchItem;
    double price = 0;      // what the levels cost (charged only when bought)
    int32_t levels = 0;    // levels credited (fewer than asked near the maximum)
    float multiplier = 1;  // the gain multiplier the last credited level was paid with
};
// Buys `count` levels when the attention covers their total price: pays it and credits every level
// below the maximum with the per-level gains × (shopProgressMultipler + 1). The level that reaches a
// multiple of 100 is credited with the old multiplier, which then rises by 0.15 for the next ones.
Purchase Buy(PlayerStatsInstance& s, double studyFactor, const Item& item, int32_t count);
// The record as buying `count` levels would leave it, paid or not and with the attention untouched:
// compared with the record as it is, it tells what the purchase adds to each gain, with the levels
// left below the maximum and any multiplier step on the way.
PlayerStatsInstance AfterCredit(const PlayerStatsInstance& s, const Item& item, int32_t count);

}  // namespace ShopRules
