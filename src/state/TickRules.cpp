/*
 * Works out one second's attention and cash from the record and adds them to its totals.
 */
#include "state/TickRules.h"

#include "state/ItemRoles.h"

namespace TickRules {

double AttentionPerSecond(const PlayerStatsInstance& s) {
    // Idle gain 2, click gain 3, boosters 1 and 2: 2 × 1 = 2 without the course, 5 × 3 × 1.5 =
    // 22.5 with it.
    if (s.studyProgress[ItemRoles::kClickBotCourse] <= 0)
        return s.actualAttenionIdleGain * s.idleAttentionBooster;
    float boosters = s.idleAttentionBooster + s.clickAttentionBooster;  // single precision on purpose
    return (s.actualAttenionIdleGain + s.actualAttentionClickGain) * boosters * 1.5;
}

double CashPerSecond(const PlayerStatsInstance& s) {
    return s.actualCashIdleGain;
}

void Tick(PlayerStatsInstance& s) {
    s.actualCash += CashPerSecond(s);
    s.actualAttention += AttentionPerSecond(s);
}

}  // namespace TickRules
