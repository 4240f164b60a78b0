#pragma once

#include <cstdint>

#include "state/PlayerStatsInstance.h"

// The rank ladder as plain functions of the record. Unlocks checks it every frame while no panel is
// open, tells the player and reports the raise; the rank badge and the balance simulator read the
// ladder to show and plan the next step.
namespace RankRules {

// What rank r needs to reach rank r + 1 and what it grants. Every requirement holds at equality.
struct Rule {
    double attention;
    int workIndex;  // the job whose periods count
    int32_t workDone;
    int32_t deletedAccounts;
    float boosterBonus;  // added to both boosters, in single precision
    int32_t idleDays;    // added to maxIdeGainDay
};
inline constexpr int kHighestRank = 5;

// The rule of ranks 0 to kHighestRank - 1.
const Rule& ForRank(int rank);
// The days all the raises together add to the offline cap.
int32_t AddedIdleDays();
// The rule for the record's rank holds; never at the highest rank or a rank outside the ladder.
bool Due(const PlayerStatsInstance& s);
// Grants the rule of the record's rank and raises it by one, when Due. Otherwise changes nothing and
// returns false.
bool Raise(PlayerStatsInstance& s);

}  // namespace RankRules
