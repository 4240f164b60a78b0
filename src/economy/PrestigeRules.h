#pragma once

#include <cstdint>
#include <span>

#include "state/PlayerStatsInstance.h"

// Prestige (deleting the account, in the game's story) as plain functions of the record and the prestige
// panel's scene values. PrestigeSystem calls them, sets its button and explains what is missing.
namespace PrestigeRules {

// The panel's values. The arrays are indexed by d = deletedAccounts before the reset (0 for the first)
// and need maxDeletedAccounts entries; maxBasicShopUpgrade is indexed by shop item.
struct Table {
    std::span<const int32_t> givedMaxLevels;       // levels added to every shop item's maximum by reset d
    std::span<const int32_t> maxBasicShopUpgrade;  // each shop item's basic maximum level
    int32_t maxDeletedAccounts = 0;                // the limit on the number of resets
    std::span<const float> raisedGains;            // added to both attention boosters by reset d
    std::span<const int32_t> shopItems;            // how many leading shop items must be at their maximum
    std::span<const float> priceFactors;           // added to shopPriceMultipler by reset d
    std::span<const int32_t> workIndex;            // the job reset d looks at
    std::span<const int32_t> workProgress;         // how often that job must have been done
};

// Ten hours of idle attention at an idle booster of 1: idle gain × 72000 × (booster × 0.5), the second
// factor in single precision.
double Cost(double idleGain, float idleBooster);
double Cost(const PlayerStatsInstance& s);

// d when a reset is still allowed and every array covers it; -1 otherwise.
int32_t ResetIndex(const PlayerStatsInstance& s, const Table& table);
// The leading shop items are at their maximum in force (raised by the earlier resets).
bool ShopRequirementMet(const PlayerStatsInstance& s, const Table& table);
// The job of reset d has been done often enough.
bool WorkRequirementMet(const PlayerStatsInstance& s, const Table& table);

enum class Outcome {
    Allowed,
    LimitReached,  // every reset allowed has been done
    ShopNotMaxed,  // (also when the panel's arrays do not cover this reset)
    WorkMissing,
    TooLittleAttention,  // the cost is more than the attention held
};
// Whether a reset may be done now, and if not the first thing missing, in the order the panel explains:
// the limit, the shop, the job, then the attention (which has no message of its own).
Outcome Check(const PlayerStatsInstance& s, const Table& table, double cost);

// The reset, when ResetIndex allows it (the panel's button guards the rest): raises every shop maximum,
// both boosters and the price factor by reset d's amounts, clears attention, the three gains (1 per click
// is a new account's) and every shop level, and counts the reset. Cash, study, work, rank and clicks
// stay. False when nothing was done.
bool Reset(PlayerStatsInstance& s, const Table& table);

}  // namespace PrestigeRules
