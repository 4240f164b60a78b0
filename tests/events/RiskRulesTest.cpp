/*
 * Checks the rules of a gamble as functions on a player record, with the draw and the day handed
 * in, so that each result can be worked out by hand. Wins and Available answer yes or no, Take
 * applies an action to the record and returns the outcome, and AtStake and WinFactor tell
 * beforehand what Take would remove or multiply by. Each test loops over its cases, with a new
 * record for each case that needs one.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "events/RiskRules.h"

// The risky actions on record literals, with no scene: the odds, the button's state, what each outcome
// does to the record and what the panel says is at stake.
namespace {

using RiskRules::Outcome;
constexpr int32_t kToday = 5;

// A resetting action without a factor of its own (a win doubles), or with one.
RiskRules::Action Resetting(int32_t chance, int32_t index = 6, double factor = 0) {
    // The helper takes the chance first but the action starts with its index, so the two swap
    // places here.
    return {index, chance, false, factor};
}
// The factor has no default, because a keeping win multiplies by exactly this number, even when it
// is below 1 and shrinks the attention.
RiskRules::Action Keeping(int32_t chance, double factor, int32_t index = 6) {
    return {index, chance, true, factor};
}

}  // namespace

// The comparison includes the chance itself: a chance of 30 wins on the 31 draws from 0 to 30. A
// chance of 0 therefore still wins on 0, and it takes a negative chance to lose there.
TEST(RiskRules, ADrawAtOrBelowTheChanceWins) {
    struct Case {
        int draw;
        int32_t chance;
        bool wins;
    };
    const Case cases[] = {
        {0, 0, true},     {1, 0, false},  {30, 30, true},   {31, 30, false},
        {100, 100, true}, {0, -1, false}, {100, 99, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RiskRules::Wins(c.draw, c.chance), c.wins) << c.draw << " vs " << c.chance;
}

// Both conditions have to hold: 99.999 fails a threshold of 100 on a free day, and 1e9 attention
// does not help on a used one.
TEST(RiskRules, TheButtonNeedsTheThresholdAndADayOfTheMonthWithoutAnAction) {
    struct Case {
        int32_t lastDay;
        int today;
        double attention, threshold;
        bool pressable;
    };
    const Case cases[] = {
        {0, 5, 100, 100, true},      // a fresh record, exactly the threshold
        {0, 5, 99.999, 100, false},  // just below
        {5, 5, 1e9, 100, false},     // used today
        {4, 5, 1e9, 100, true},      // used yesterday
        {5, 5, 1e9, 0, false},       // the same day number of a later month counts as today
    };
    for (const Case& c : cases) {
        PlayerStatsInstance s;
        s.lastRisikActionDay = c.lastDay;
        s.actualAttention = c.attention;
        EXPECT_EQ(RiskRules::Available(s, c.threshold, c.today), c.pressable)
            << c.lastDay << " " << c.today << " " << c.attention;
    }
}

TEST(RiskRules, EachOutcomeChangesAttentionCountsAndStampsTheDay) {
    struct Case {
        const char* what;
        RiskRules::Action action;
        int32_t rank;
        int32_t draw;
        Outcome outcome;
        // Compared for exact equality, so the fifth is given as the product 1000 * 0.2.
        double attentionAfter;  // from 1000
        int32_t winsAfter;      // of action 6, from 2
    };
    const Case cases[] = {
        {"resetting win without a factor doubles", Resetting(40), 0, 40, Outcome::ResettingWon, 2000, 3},
        {"resetting win with a factor multiplies by it", Resetting(40, 6, 3), 0, 40, Outcome::ResettingWon,
         3000, 3},
        {"resetting loss with a factor still wipes", Resetting(40, 6, 3), 1, 41, Outcome::Wiped, 0, 2},
        {"resetting loss at rank 0 wipes", Resetting(40), 0, 41, Outcome::Wiped, 0, 2},
        {"resetting loss at rank 1 wipes", Resetting(40), 1, 100, Outcome::Wiped, 0, 2},
        {"resetting loss at rank 2 leaves a fifth", Resetting(40), 2, 41, Outcome::KeptAFifth, 1000 * 0.2, 2},
        {"resetting loss at rank 5 leaves a fifth", Resetting(40), 5, 41, Outcome::KeptAFifth, 1000 * 0.2, 2},
        {"a resetting win at rank 5 still doubles", Resetting(40), 5, 0, Outcome::ResettingWon, 2000, 3},
        {"keeping win multiplies by the factor", Keeping(40, 1.25), 0, 0, Outcome::KeepingWon, 1250, 3},
        {"keeping win below 1 shrinks", Keeping(40, 0.5), 2, 40, Outcome::KeepingWon, 500, 3},
        {"keeping loss changes nothing", Keeping(40, 1.25), 3, 41, Outcome::KeepingLost, 1000, 2},
        {"a certain chance wins on the highest draw", Resetting(100), 0, 100, Outcome::ResettingWon, 2000, 3},
        {"no chance still wins on a draw of 0", Resetting(0), 0, 0, Outcome::ResettingWon, 2000, 3},
        {"no chance loses on 1", Resetting(0), 0, 1, Outcome::Wiped, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerStatsInstance s;
        s.actualRank = c.rank;
        s.actualAttention = 1000;
        s.totalDoneRisikActions = 4;
        s.DoneRisikActions[6] = 2;
        // Differs from kToday, so a case passes only if Take writes the stamp.
        s.lastRisikActionDay = 3;
        // Comparing a whole record, with just these four fields changed, also catches a change to
        // something Take must leave alone, such as the rank.
        PlayerStatsInstance expected = s;
        expected.actualAttention = c.attentionAfter;
        expected.DoneRisikActions[6] = c.winsAfter;
        expected.totalDoneRisikActions = 5;
        expected.lastRisikActionDay = kToday;
        // Take changes s in place, so the comparison of the records has to come after this call.
        EXPECT_EQ(RiskRules::Take(s, c.action, c.draw, kToday), c.outcome);
        EXPECT_EQ(s, expected) << "attention " << s.actualAttention << ", wins " << s.DoneRisikActions[6];
    }
}

TEST(RiskRules, AWinOfAnIndexOutsideTheCountersCountsOnlyTheAttempt) {
    // One index before the first counter and two past the last. Each win still turns 1000 into
    // 2000 and counts as an attempt.
    for (int32_t index : {-1, 25, 30}) {
        PlayerStatsInstance s;
        s.actualAttention = 1000;
        EXPECT_EQ(RiskRules::Take(s, Keeping(100, 2, index), 0, kToday), Outcome::KeepingWon);
        EXPECT_EQ(s.actualAttention, 2000) << index;
        EXPECT_EQ(s.totalDoneRisikActions, 1) << index;
        // Compared with the counters of a new record, so a win booked in some other slot would
        // show.
        EXPECT_EQ(s.DoneRisikActions, PlayerStatsInstance{}.DoneRisikActions) << index;
    }
}

TEST(RiskRules, WhatALossTakesAndWhatAWinMultipliesBy) {
    struct Case {
        RiskRules::Action action;
        int32_t rank;
        // Depends on the rank and on whether the action resets, but not on its factor. At rank 2 a
        // loss leaves a fifth of 3000, which is 600, so 2400 is at stake.
        double atStake;  // of 3000
        double factor;
    };
    const Case cases[] = {
        {Resetting(50), 0, 3000, 2},        // all of it below rank 2
        {Resetting(50, 6, 4), 0, 3000, 4},  // a factor of its own pays more, and the stake stays
        {Resetting(50), 1, 3000, 2},        //
        {Resetting(30), 2, 2400, 2},        // four fifths from rank 2 on
        {Resetting(30, 6, 4), 2, 2400, 4},  //
        {Resetting(30), 5, 2400, 2},        //
        {Keeping(40, 1.5), 3, 0, 1.5},      // nothing to lose
        {Keeping(40, 1.5), 0, 0, 1.5},      //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RiskRules::AtStake(c.action, 3000, c.rank), c.atStake) << c.rank;
        // WinFactor takes no rank: the same action pays the same at ranks 0 and 5.
        EXPECT_EQ(RiskRules::WinFactor(c.action), c.factor) << c.rank;
    }
}
