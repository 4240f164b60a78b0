/*
 * Computes the daily prize from the player's record and credits it to a record, leaving the
 * drawing and the display to its caller.
 */
#include "events/PrizeRules.h"

namespace PrizeRules {

Prize ForToday(const PlayerStatsInstance& s) {
    Prize prize;
    prize.attention = s.actualAttentionClickGain * s.clickAttentionBooster * kBoostedClicks +
                      s.actualAttenionIdleGain * s.idleAttentionBooster * kIdleAttentionSeconds;
    prize.cash = s.actualCashIdleGain * kIdleCashSeconds;
    return prize;
}

bool BonusDrawn(int32_t draw) {
    return draw == kBonusDrawWins;
}

Prize WithOffer(Prize prize) {
    prize.attention *= kOfferFactor;
    prize.cash *= kOfferFactor;
    return prize;
}

void Claim(PlayerStatsInstance& s, const Prize& prize, int32_t today) {
    // The bonus factor enters through the listed amounts: cash 100 with multiplier 1.5 credits
    // 150.
    s.actualCash += prize.listedCash();
    s.actualAttention += prize.listedAttention();
    s.dailyRewardDay = today;
}

}  // namespace PrizeRules
