/*
 * Checks the offline gain as plain arithmetic on a record and a moment, with no game running.
 * ForTimeAway measures the time since lastTime, caps it, and returns an outcome with the seconds
 * and amounts. ApplyBonus then changes that gain in place, using a draw the caller passes in, so
 * the tests fix the luck instead of seeding a generator.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/OfflineRules.h"

// The offline gain on record literals, with no scene: what the time away pays, the cap and the bonus.
namespace {

using OfflineRules::Outcome;
constexpr int64_t kNow = 1767225600;

// Idle gains of 2 attention and 0.5 cash per second, boosters 1, last seen secondsAgo before now.
PlayerStatsInstance Away(int64_t secondsAgo) {
    // The cap, boosters, rank and playerAbuse keep their defaults, and each test overrides the
    // ones it is about.
    PlayerStatsInstance s;
    s.actualAttenionIdleGain = 2;
    s.actualCashIdleGain = 0.5;
    // A negative secondsAgo puts the last save after kNow, as when the clock was ahead at that
    // time.
    s.lastTime = kNow - secondsAgo;
    return s;
}

}  // namespace

TEST(OfflineRules, PaysAtMostMaxIdeGainDayWholeDays) {
    struct Case {
        int32_t maxDays;
        double hoursAway;
        double hoursPaid;
    };
    // The cap is a limit in whole days, not a rounding: 60 hours under a cap of 3 days are paid in
    // full, while 84 hours are cut to 72.
    const Case cases[] = {
        {1, 23, 23}, {1, 24, 24}, {1, 30, 24},          {3, 60, 60},
        {3, 84, 72}, {3, 72, 72}, {7, 24 * 20, 24 * 7}, {0, 1, 0},  // no day allowed pays nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxDays) + " days, " + std::to_string(c.hoursAway) + " h away");
        EXPECT_EQ(OfflineRules::CappedSeconds(static_cast<int64_t>(c.hoursAway * 3600), c.maxDays),
                  static_cast<int64_t>(c.hoursPaid * 3600));
        PlayerStatsInstance s = Away(static_cast<int64_t>(c.hoursAway * 3600));
        s.maxIdeGainDay = c.maxDays;
        const OfflineRules::Gain gain = OfflineRules::ForTimeAway(s, kNow);
        // The time away is reported uncapped, which lets the panel name both the absence and the
        // paid part.
        EXPECT_EQ(gain.secondsAway, static_cast<int64_t>(c.hoursAway * 3600));
        EXPECT_EQ(gain.secondsPaid, static_cast<int64_t>(c.hoursPaid * 3600));
        EXPECT_EQ(gain.cash, 0.5 * static_cast<double>(gain.secondsPaid));
    }
}

TEST(OfflineRules, TheGainFollowsTheIdleFormulaOrTheClickBotFormulaWithoutTheTicksHalf) {
    struct Case {
        std::string what;
        int64_t away;
        int32_t study9;
        double click;
        float idleBooster, clickBooster;
        double attention, cash;
    };
    // In the first row the click gain of 1 must not count, because study 9 is at zero: 2 × 1000 ×
    // 1.5 is 3000. Cash takes no booster in either formula, so 3600 seconds at 0.5 give 1800 in
    // the third row.
    const Case cases[] = {
        {"idle gain × seconds × idle booster", 1000, 0, 1, 1.5f, 1, 3000, 500},
        {"with the click bot", 100, 1, 3, 1, 1, 1000, 50},  // (2 + 3) × 100 × (1 + 1)
        {"boosters added in single precision", 3600, 2, 3, 1.1f, 1.3f,
         (2.0 + 3.0) * 3600.0 * static_cast<double>(1.1f + 1.3f), 1800},
        {"a clock set forward and back counts the same", -1000, 0, 1, 1, 1, 2000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerStatsInstance s = Away(c.away);
        s.studyProgress[9] = c.study9;
        s.actualAttentionClickGain = c.click;
        s.idleAttentionBooster = c.idleBooster;
        s.clickAttentionBooster = c.clickBooster;
        const OfflineRules::Gain gain = OfflineRules::ForTimeAway(s, kNow);
        EXPECT_EQ(gain.outcome, Outcome::Paid);
        EXPECT_EQ(gain.attention, c.attention);
        EXPECT_EQ(gain.cash, c.cash);
        // ForTimeAway never grants the bonus by itself, even when it pays; that is left to
        // ApplyBonus.
        EXPECT_FALSE(gain.bonus);
    }
}

TEST(OfflineRules, NothingIsPaidForLessThanAMinuteAClockSetBackOrNoIdleGain) {
    struct Case {
        std::string what;
        int64_t away;
        int32_t playerAbuse;
        double idle, cash;
        Outcome outcome;
    };
    // The rows also fix the order of the checks: 30 seconds with playerAbuse set is TooShort, not
    // ClockSetBack. One nonzero gain is enough for Paid, even if the other is zero.
    const Case cases[] = {
        {"59 seconds", 59, 0, 2, 0.5, Outcome::TooShort},
        {"60 seconds", 60, 0, 2, 0.5, Outcome::Paid},
        {"the clock was set back", 3600, 1, 2, 0.5, Outcome::ClockSetBack},
        {"a short absence before the clock check", 30, 1, 2, 0.5, Outcome::TooShort},
        {"no idle gain at all", 3600, 0, 0, 0, Outcome::NoIdleGain},
        {"cash gain alone pays", 3600, 0, 0, 0.5, Outcome::Paid},
        {"attention gain alone pays", 3600, 0, 2, 0, Outcome::Paid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerStatsInstance s = Away(c.away);
        s.playerAbuse = c.playerAbuse;
        s.actualAttenionIdleGain = c.idle;
        s.actualCashIdleGain = c.cash;
        const OfflineRules::Gain gain = OfflineRules::ForTimeAway(s, kNow);
        EXPECT_EQ(gain.outcome, c.outcome);
        // The absence is reported even when nothing is paid for it.
        EXPECT_EQ(gain.secondsAway, c.away);
        if (c.outcome != Outcome::Paid) {
            EXPECT_EQ(gain.cash, 0);
            EXPECT_EQ(gain.attention, 0);
        }
    }
    // A fresh game: lastTime 0 is decades away, but there is nothing to pay with.
    EXPECT_EQ(OfflineRules::ForTimeAway(PlayerStatsInstance{}, kNow).outcome, Outcome::NoIdleGain);
}

TEST(OfflineRules, TheBonusIsAHalfMoreForADrawOfAtMostTenFromRankThree) {
    struct Case {
        int32_t rank, draw;
        bool bonus;
    };
    // Draws of 10 and 11 sit on either side of the limit, as ranks 2 and 3 do. Both conditions
    // must hold: rank 2 loses even with draw 0.
    const Case cases[] = {
        {3, 0, true}, {3, 10, true}, {3, 11, false}, {5, 10, true}, {2, 0, false}, {0, 10, false},
    };
    for (const Case& c : cases) {
        PlayerStatsInstance s = Away(1000);
        s.actualRank = c.rank;
        // A new gain for each case, since ApplyBonus multiplies the amounts it is given: 500 cash
        // becomes 750 and 2000 attention becomes 3000.
        OfflineRules::Gain gain = OfflineRules::ForTimeAway(s, kNow);
        OfflineRules::ApplyBonus(gain, s, c.draw);
        EXPECT_EQ(gain.bonus, c.bonus) << "rank " << c.rank << " draw " << c.draw;
        EXPECT_EQ(gain.cash, c.bonus ? 750 : 500);
        EXPECT_EQ(gain.attention, c.bonus ? 3000 : 2000);
    }
    // Nothing to pay stays nothing.
    PlayerStatsInstance s = Away(10);
    s.actualRank = 5;
    OfflineRules::Gain gain = OfflineRules::ForTimeAway(s, kNow);
    // Rank 5 with draw 0 would win, but 10 seconds away are too short to pay, so the flag must
    // stay false and no bonus is announced on an empty gain.
    OfflineRules::ApplyBonus(gain, s, 0);
    EXPECT_FALSE(gain.bonus);
}
