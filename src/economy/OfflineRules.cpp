/*
 * Works out what the time away is worth without paying it. ForTimeAway measures the time and fills
 * a Gain, ApplyBonus may then raise it, and PaidUntil reuses its secondsAway to find where the cap
 * ends.
 */
#include "economy/OfflineRules.h"

#include <algorithm>
#include <cstdlib>

#include "state/ItemRoles.h"

namespace OfflineRules {

int64_t CappedSeconds(int64_t secondsAway, int32_t maxDays) {
    const int64_t cap = static_cast<int64_t>(maxDays) * kSecondsPerDay;
    // Comparing whole days gives the same answer at the edge: with 2 days allowed, 172799 seconds
    // is 1 whole day and stays, while 172800 is 2 and equals the cap.
    return secondsAway / kSecondsPerDay >= maxDays ? cap : secondsAway;
}

Gain ForTimeAway(const PlayerStatsInstance& s, int64_t now, int64_t clockSeenBefore) {
    Gain gain;
    // With lastTime 1000, a clock seen at 5000 and now 6000, counting starts at 5000 and gives
    // 1000 seconds, not 5000.
    const int64_t from = clockSeenBefore <= now ? std::max(s.lastTime, clockSeenBefore) : s.lastTime;
    gain.secondsAway = std::llabs(from - now);
    gain.secondsPaid = gain.secondsAway;
    if (gain.secondsAway < kMinimumSecondsAway) return gain;
    // The outcome is set ahead of each check, so an early return already carries its reason.
    gain.outcome = Outcome::ClockSetBack;
    if (s.playerAbuse != 0) return gain;
    gain.outcome = Outcome::NoIdleGain;
    if (!(s.actualCashIdleGain > 0) && !(s.actualAttenionIdleGain > 0)) return gain;

    gain.outcome = Outcome::Paid;
    gain.secondsPaid = CappedSeconds(gain.secondsAway, s.maxIdeGainDay);
    const auto seconds = static_cast<double>(gain.secondsPaid);
    gain.cash = s.actualCashIdleGain * seconds;
    if (s.studyProgress[ItemRoles::kClickBotCourse] <= 0) {
        gain.attention = s.actualAttenionIdleGain * seconds * s.idleAttentionBooster;
    } else {
        const float boosters = s.idleAttentionBooster + s.clickAttentionBooster;
        gain.attention = (s.actualAttenionIdleGain + s.actualAttentionClickGain) * seconds * boosters;
    }
    return gain;
}

void ApplyBonus(Gain& gain, const PlayerStatsInstance& s, int32_t draw) {
    if (gain.outcome != Outcome::Paid || draw > kBonusDrawAtMost || s.actualRank < kBonusRank) return;
    gain.bonus = true;
    gain.cash *= 1.5;
    gain.attention *= 1.5;
}

int64_t PaidUntil(const PlayerStatsInstance& s, const Gain& gain, int64_t now) {
    return now - gain.secondsAway + CappedSeconds(gain.secondsAway, s.maxIdeGainDay);
}

}  // namespace OfflineRules
