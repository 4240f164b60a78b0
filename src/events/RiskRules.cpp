/*
 * Decides whether a risky action may be taken, what it puts at stake and what its draw does to the
 * record. Take makes the change: it counts the attempt, lets Gamble settle the draw and alter
 * attention, then counts a win and stamps the day that Available compares with. Availability is
 * asked before Take, because the stamp closes the rest of that day.
 */
#include "events/RiskRules.h"

#include "state/RecordRanges.h"

namespace RiskRules {

bool Available(const PlayerStatsInstance& s, double threshold, int32_t today) {
    return s.lastRisikActionDay != today && s.actualAttention >= threshold;
}

double AtStake(const Action& action, double attention, int32_t rank) {
    if (action.dontResetAttention) return 0;
    // With 50 attention at rank 2, 50 * (1 - 0.2) = 40 is at stake and a loss leaves 10.
    return rank < kKeepsAFifthRank ? attention : attention * (1 - kFailedShare);
}

double WinFactor(const Action& action) {
    // A resetting action with a zero or negative factor falls back to 2; a keeping action uses its
    // factor as it stands.
    return action.dontResetAttention || action.attentionMultipler > 0 ? action.attentionMultipler
                                                                      : kResettingWinFactor;
}

namespace {

Outcome Gamble(PlayerStatsInstance& s, const Action& action, int32_t draw) {
    const bool won = Wins(draw, action.chance);
    if (action.dontResetAttention) {
        if (!won) return Outcome::KeepingLost;
        s.actualAttention = action.attentionMultipler * s.actualAttention;
        return Outcome::KeepingWon;
    }
    if (won) {
        s.actualAttention *= WinFactor(action);
        return Outcome::ResettingWon;
    }
    if (s.actualRank < kKeepsAFifthRank) {
        s.actualAttention = 0;
        return Outcome::Wiped;
    }
    s.actualAttention *= kFailedShare;
    return Outcome::KeptAFifth;
}

}  // namespace

Outcome Take(PlayerStatsInstance& s, const Action& action, int32_t draw, int32_t today) {
    s.totalDoneRisikActions = RecordRanges::AddToCounter(s.totalDoneRisikActions, 1);
    const Outcome outcome = Gamble(s, action, draw);
    if (outcome == Outcome::ResettingWon || outcome == Outcome::KeepingWon) {
        auto& done = s.DoneRisikActions;
        // The scene keeps every index in 0..24; an index outside the counters is not counted.
        if (action.index >= 0 && static_cast<size_t>(action.index) < done.size())
            done[action.index] = RecordRanges::AddToCounter(done[action.index], 1);
    }
    s.lastRisikActionDay = today;
    return outcome;
}

}  // namespace RiskRules
