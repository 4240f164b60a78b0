#pragma once

#include <cstdint>

#include "state/PlayerStatsInstance.h"

// The daily prize as plain functions of the record and the draws. DailyReward draws the bonus, shows
// the panel, calls them and hides what the claim closes.
namespace PrizeRules {

// The prize: 300 boosted clicks plus an hour of boosted idle attention, and half an hour of idle cash.
inline constexpr int kBoostedClicks = 300;
inline constexpr int kIdleAttentionSeconds = 3600;
inline constexpr int kIdleCashSeconds = 1800;
// One opening in two (a draw of 0 or 1 that is 1) brings a bonus, drawn next from the panel's factors.
inline constexpr int32_t kBonusDrawEnd = 2;  // the draw's upper bound, excluded
inline constexpr int32_t kBonusDrawWins = 1;
// A watched rewarded offer doubles the prize.
inline constexpr double kOfferFactor = 2;

struct Prize {
    double attention = 0;  // before the bonus
    double cash = 0;
    float multiplier = 1;  // the bonus's factor; 1 without one
    // What the panel lists and the claim pays, in double precision with the factor widened.
    double listedAttention() const { return attention * multiplier; }
    double listedCash() const { return cash * multiplier; }
};

// Today's prize before any bonus: (click gain × click booster × 300 + idle gain × idle booster × 3600)
// attention and idle cash × 1800, in double precision with the boosters widened.
Prize ForToday(const PlayerStatsInstance& s);
// Whether this draw (0 .. kBonusDrawEnd - 1) brings a bonus.
bool BonusDrawn(int32_t draw);
// The prize after a watched offer: both amounts doubled, the bonus kept.
Prize WithOffer(Prize prize);
// The claim: credits what the prize lists and stamps today as the day of the last claim.
void Claim(PlayerStatsInstance& s, const Prize& prize, int32_t today);

}  // namespace PrizeRules
