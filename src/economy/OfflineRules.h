#pragma once

#include <cstdint>

#include "state/PlayerStatsInstance.h"

// The offline gain as plain functions of the record: what the time away pays, its cap and its bonus.
// IdleGain runs the clock check, draws the bonus, shows the amounts and pays them when its panel closes.
namespace OfflineRules {

inline constexpr int64_t kMinimumSecondsAway = 60;
inline constexpr int64_t kSecondsPerDay = 86400;
// The bonus: a draw from 0 to 100 of at most 10 (11 in 101) from rank 3 on multiplies both by 1.5.
inline constexpr int32_t kBonusDrawEnd = 101;  // the draw's upper bound, excluded
inline constexpr int32_t kBonusDrawAtMost = 10;
inline constexpr int32_t kBonusRank = 3;

// The seconds of time away that are paid for: all of them below maxDays whole days, else exactly maxDays
// days.
int64_t CappedSeconds(int64_t secondsAway, int32_t maxDays);

enum class Outcome {
    Paid,          // there is something to pay
    TooShort,      // less than a minute away
    ClockSetBack,  // the clock stood behind the latest value seen (playerAbuse)
    NoIdleGain,    // neither idle gain is above 0
};
struct Gain {
    Outcome outcome = Outcome::TooShort;
    int64_t secondsAway = 0;  // |now − lastTime|
    int64_t secondsPaid = 0;  // after the cap; all of secondsAway when nothing is paid
    double cash = 0;
    double attention = 0;
    bool bonus = false;
};
// What the time between the record's lastTime and now pays: idle cash gain × seconds, and idle attention
// gain × seconds × idle booster; with the click bot (idle + click gain) × seconds × (idle + click
// booster), the boosters added in single precision and, unlike the tick, no factor 1.5. The time counts
// from clockSeenBefore instead (the latest clock value seen before this payment's clock check) when that
// is later and not ahead of now: a session with the clock set back saved an early lastTime, and must
// not pay the same hours again.
Gain ForTimeAway(const PlayerStatsInstance& s, int64_t now, int64_t clockSeenBefore = 0);
// Applies the bonus of a draw (0 to 100) to a gain that is paid, when the rank allows it.
void ApplyBonus(Gain& gain, const PlayerStatsInstance& s, int32_t draw);
// The last moment of the time away that the cap lets count (for the shifts a repeating job works
// meanwhile): now, or the end of maxIdeGainDay days away, whichever comes first. It does not need
// an idle gain.
int64_t PaidUntil(const PlayerStatsInstance& s, const Gain& gain, int64_t now);

}  // namespace OfflineRules
