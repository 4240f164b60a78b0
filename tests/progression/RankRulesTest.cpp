/*
 * Tests Due and Raise as plain functions over a player record. Most tests build a record that just
 * satisfies one step of the ladder, alter it or leave it so, and compare the entire record
 * afterwards, which also catches changes to fields no rule should touch. The last test climbs the
 * whole ladder with one record and checks the sums.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "progression/RankRules.h"

// The rank ladder on record literals, with no scene: each rule at equality and one step short, the
// bonuses and the ends of the ladder.
namespace {

// The first fields are what a record at this rank must have; bonus and days are what the raise
// adds to both boosters and to the offline cap.
struct Step {
    int rank;
    double attention;
    int workIndex, work, deleted;
    float bonus;
    int days;
};
// The ladder as the game promises it.
constexpr Step kLadder[] = {
    {0, 100000, 0, 10, 0, 0.1f, 1},       {1, 1000000000, 1, 10, 0, 0.3f, 2},
    {2, 1000000000, 2, 5, 1, 0.4f, 3},    {3, 10000000000.0, 3, 3, 2, 1.2f, 0},
    {4, 1000000000000.0, 4, 2, 3, 2.0f, 0},
};

// A record that meets the step exactly, with boosters and an offline cap that are not the fresh ones.
PlayerStatsInstance Meeting(const Step& step) {
    PlayerStatsInstance s;
    s.actualRank = step.rank;
    s.actualAttention = step.attention;
    s.workProgress[step.workIndex] = step.work;
    s.deletedAccounts = step.deleted;
    // The two boosters differ from each other and from a new record's, so a raise that overwrote
    // them or mixed them up would not pass.
    s.clickAttentionBooster = 1.5f;
    s.idleAttentionBooster = 2.25f;
    s.maxIdeGainDay = 4;
    return s;
}

}  // namespace

TEST(RankRules, EachRuleHoldsAtEqualityAndGrantsItsBonusAndOneRank) {
    for (const Step& step : kLadder) {
        SCOPED_TRACE(step.rank);
        PlayerStatsInstance s = Meeting(step);
        PlayerStatsInstance expected = s;
        expected.actualRank = step.rank + 1;
        // The bonus is added, not multiplied: at rank 0 the boosters go from 1.5 to 1.6 and from
        // 2.25 to 2.35.
        expected.clickAttentionBooster = 1.5f + step.bonus;
        expected.idleAttentionBooster = 2.25f + step.bonus;
        expected.maxIdeGainDay = 4 + step.days;
        EXPECT_TRUE(RankRules::Due(s));
        EXPECT_TRUE(RankRules::Raise(s));
        // Attention, work and deleted accounts must come out as they went in: a raise asks for
        // them but does not spend them.
        EXPECT_EQ(s, expected);
    }
}

TEST(RankRules, EachRuleFailsWhenAnyRequirementIsShortByTheSmallestStep) {
    struct Short {
        const char* what;
        void (*take)(PlayerStatsInstance&, const Step&);
        bool onlyWithPrestige = false;  // a rule that asks for no deleted account cannot be short of one
    };
    // Each entry spoils one requirement of a record that meets them all, so the refusal can have
    // no other cause. For attention, nextafter gives the largest double below the requirement,
    // which leaves no room for a tolerance.
    const Short shorts[] = {
        {"attention",
         [](PlayerStatsInstance& s, const Step& c) { s.actualAttention = std::nextafter(c.attention, 0.0); }},
        {"work", [](PlayerStatsInstance& s, const Step& c) { s.workProgress[c.workIndex] -= 1; }},
        {"another job's work",
         [](PlayerStatsInstance& s, const Step& c) {
             s.workProgress[c.workIndex] = 0;
             // The remainder wraps job 4 round to job 0. 100 is more than any step asks for, so
             // work of the wrong job would be noticed if it counted.
             s.workProgress[(c.workIndex + 1) % 5] = 100;
         }},
        {"deleted accounts", [](PlayerStatsInstance& s, const Step& c) { s.deletedAccounts = c.deleted - 1; },
         true},
    };
    for (const Step& step : kLadder) {
        for (const Short& missing : shorts) {
            if (missing.onlyWithPrestige && step.deleted == 0) continue;
            SCOPED_TRACE(testing::Message() << "rank " << step.rank << " short of " << missing.what);
            PlayerStatsInstance s = Meeting(step);
            missing.take(s, step);
            const PlayerStatsInstance before = s;
            EXPECT_FALSE(RankRules::Due(s));
            EXPECT_FALSE(RankRules::Raise(s));
            // A refused raise must leave no trace, not even a part of the bonus.
            EXPECT_EQ(s, before);
        }
    }
}

TEST(RankRules, OffTheLadderNothingIsDue) {
    for (int rank : {RankRules::kHighestRank, RankRules::kHighestRank + 1, -1}) {
        PlayerStatsInstance s;
        s.actualRank = rank;
        // With this and the values below, every requirement is far exceeded, so only the rank
        // itself can be the reason for refusing.
        s.actualAttention = 1e300;
        s.workProgress.fill(1000);
        s.deletedAccounts = 1000;
        const PlayerStatsInstance before = s;
        EXPECT_FALSE(RankRules::Raise(s)) << rank;
        EXPECT_EQ(s, before) << rank;
    }
}

TEST(RankRules, AllTheRaisesAddFourToTheBoostersAndSixDaysToTheOfflineCap) {
    PlayerStatsInstance s;
    // The highest amount on the ladder, enough for every step since no raise takes any of it. The
    // work of each job is exactly what its own step asks.
    s.actualAttention = 1000000000000.0;
    s.workProgress = {10, 10, 5, 3, 2};
    s.deletedAccounts = 3;
    int raises = 0;
    while (RankRules::Raise(s)) ++raises;
    EXPECT_EQ(raises, RankRules::kHighestRank);
    EXPECT_EQ(s.actualRank, RankRules::kHighestRank);
    // 1 + 0.1 + 0.3 + 0.4 + 1.2 + 2.0 = 5. Five float additions may each round a little, hence the
    // tolerance.
    EXPECT_NEAR(s.clickAttentionBooster, 5.0f, 1e-5f);
    // Exact, because both boosters begin equal and receive the same additions in the same order.
    EXPECT_EQ(s.clickAttentionBooster, s.idleAttentionBooster);
    // A new record's cap of 1 day plus 1 + 2 + 3 from the first three raises.
    EXPECT_EQ(s.maxIdeGainDay, 1 + 6);
    EXPECT_EQ(RankRules::AddedIdleDays(), 6);
}
