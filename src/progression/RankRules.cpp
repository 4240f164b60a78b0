#include "progression/RankRules.h"

#include <array>

namespace RankRules {

namespace {

// Ranks 2 and 3 need the same attention, a sum that tapping brings a day sooner; they differ in work and
// deleted accounts. Over all five raises the boosters gain 4.0 and the offline cap 6 days.
constexpr std::array<Rule, kHighestRank> kRules{{
    {100000.0, 0, 10, 0, 0.1f, 1},
    {1000000000.0, 1, 10, 0, 0.3f, 2},
    {1000000000.0, 2, 5, 1, 0.4f, 3},
    {10000000000.0, 3, 3, 2, 1.2f, 0},
    {1000000000000.0, 4, 2, 3, 2.0f, 0},
}};

bool OnTheLadder(int32_t rank) {
    return rank >= 0 && rank < kHighestRank;
}

}  // namespace

const Rule& ForRank(int rank) {
    return kRules.at(static_cast<size_t>(rank));
}

int32_t AddedIdleDays() {
    int32_t days = 0;
    for (const Rule& rule : kRules) days += rule.idleDays;
    return days;
}

bool Due(const PlayerStatsInstance& s) {
    if (!OnTheLadder(s.actualRank)) return false;
    const Rule& rule = ForRank(s.actualRank);
    return s.actualAttention >= rule.attention && s.workProgress[rule.workIndex] >= rule.workDone &&
           s.deletedAccounts >= rule.deletedAccounts;
}

bool Raise(PlayerStatsInstance& s) {
    if (!Due(s)) return false;
    const Rule& rule = ForRank(s.actualRank);
    s.clickAttentionBooster += rule.boosterBonus;
    s.idleAttentionBooster += rule.boosterBonus;
    s.maxIdeGainDay += rule.idleDays;
    ++s.actualRank;
    return true;
}

}  // namespace RankRules
