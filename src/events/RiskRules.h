#pragma once

#include <cstdint>

#include "state/PlayerStatsInstance.h"

// The once-a-day risky actions as plain functions of the record, an action's scene values and the draw.
// RisikActionItem sets its button by them; RisikActionsManager draws, calls them, tells the outcome
// and saves.
namespace RiskRules {

// One action as the scene gives it.
struct Action {
    int32_t index = 0;                // into DoneRisikActions, 0..24
    int32_t chance = 0;               // in percent: a draw at or below it wins
    bool dontResetAttention = false;  // the kind: a loss changes nothing
    double attentionMultipler = 0;    // what a win multiplies attention by; 0: a resetting win doubles
};

// The draw runs from 0 to 100, so a chance of c percent wins with probability (c + 1) / 101.
inline constexpr int32_t kDrawEnd = 101;  // the draw's upper bound, excluded
// A resetting win multiplies attention by the action's own factor, or doubles it when the action has
// none (a bigger stake can pay more); a resetting loss wipes it below rank 2 and leaves a fifth from
// rank 2 on.
inline constexpr double kResettingWinFactor = 2;
inline constexpr int32_t kKeepsAFifthRank = 2;
inline constexpr double kFailedShare = 0.2;

inline bool Wins(int32_t draw, int32_t chance) {
    return draw <= chance;
}
// An action may be taken with at least its threshold of attention (nothing is deducted) on a day of the
// month other than the last risky action's.
bool Available(const PlayerStatsInstance& s, double threshold, int32_t today);
// What a loss of the action takes from this much attention at this rank.
double AtStake(const Action& action, double attention, int32_t rank);
// What a win multiplies attention by: the action's factor, or 2 for a resetting action without one.
double WinFactor(const Action& action);

enum class Outcome {
    ResettingWon,  // a resetting win
    Wiped,         // a resetting loss below rank 2
    KeptAFifth,    // a resetting loss from rank 2 on
    KeepingWon,    // a win of the kind that keeps attention
    KeepingLost,   // a loss of that kind: nothing changes
};
// Takes the action with this draw (0 .. kDrawEnd - 1): counts the attempt, changes attention, counts a
// win (not for an index outside the counters) and stamps today as the day of the last risky action. It
// relies on the button's state and does not test the threshold or the day again.
Outcome Take(PlayerStatsInstance& s, const Action& action, int32_t draw, int32_t today);

}  // namespace RiskRules
