/*
 * Exercises the work rules directly on a PlayerStatsInstance with the time passed in as a number.
 * Duration gives the length of a period, Check tells whether a job may start, Start pays and sets
 * the deadline, and EndIfDue clears it once its time has come. They share the state in the record:
 * the progress of the job, the total over the jobs, the running flag and the deadline.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "economy/WorkRules.h"

// Work on record literals, with no scene: the period's length, who may start, what a start pays.
namespace {

using WorkRules::Outcome;
constexpr int64_t kNow = 1767225600;

}  // namespace

TEST(WorkRules, APeriodIsTheSetLengthLessFourHundredSecondsPerStudyLevelAndFourHundredMore) {
    struct Case {
        int32_t secondsInWork, level, duration;
    };
    // 3600 - 2 × 400 - 400 = 2400. The result is not held at zero: 700 at level 1 gives -100. In
    // the wrapping case INT32_MIN + 100 - 400 falls 300 below the smallest value and comes round
    // to 2147483348.
    const Case cases[] = {
        {3600, 2, 2400},
        {3600, 0, 3200},
        {520, 0, 120},
        {400, 0, 0},
        {700, 1, -100},
        // 32-bit arithmetic wraps instead of widening.
        {INT32_MIN + 100, 0, static_cast<int32_t>(2147483348)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorkRules::Duration(c.secondsInWork, c.level), c.duration)
            << c.secondsInWork << " " << c.level;
    }
}

TEST(WorkRules, AJobStartsWhileItsProgressIsAtMostItsLimitUnlockedAndNoPeriodRuns) {
    // Job 2: 50 cash, limit 3, one hour, unlocked after 5 periods in all.
    const WorkRules::Job job{2, 50, 3, 3600, 5};
    struct Case {
        std::string what;
        int32_t progress, total;
        bool running;
        Outcome outcome;
    };
    // The limit is inclusive: progress 3 with limit 3 still starts, 4 does not. Unlocking goes by
    // the total over the jobs, so a total of 5 opens job 2 at its own progress 0, and 4 leaves it
    // locked.
    const Case cases[] = {
        {"free to start", 0, 5, false, Outcome::Started},
        {"at the limit it starts once more", 3, 8, false, Outcome::Started},
        {"past the limit", 4, 9, false, Outcome::Done},
        {"one period short of unlocking", 0, 4, false, Outcome::Locked},
        {"another job's period runs", 0, 5, true, Outcome::Running},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerStatsInstance s;
        s.workProgress[2] = c.progress;
        s.totalWorkProgress = c.total;
        s.workInProgress = c.running;
        s.secondsInWorkLeft = c.running ? kNow + 100 : 0;
        EXPECT_EQ(WorkRules::Check(s, job), c.outcome);
        // A copy taken before Start, so that a refused start can be shown to leave the progress
        // and the deadline as they were.
        const PlayerStatsInstance before = s;
        const WorkRules::Shift shift = WorkRules::Start(s, job, kNow);
        EXPECT_EQ(shift.outcome, c.outcome);
        if (c.outcome != Outcome::Started) {
            EXPECT_EQ(s.workProgress, before.workProgress);
            EXPECT_EQ(s.actualCash, 0);
            EXPECT_EQ(s.secondsInWorkLeft, before.secondsInWorkLeft);
        }
    }
    PlayerStatsInstance s;
    // Index 25 lies outside the record's jobs: Start answers with its own outcome, and Progress
    // gives 0 instead of reading past the end.
    EXPECT_EQ(WorkRules::Start(s, {25, 50, 3, 3600, 0}, kNow).outcome, Outcome::NoSuchJob);
    EXPECT_EQ(WorkRules::Progress(s, 25), 0);
}

TEST(WorkRules, AStartPaysAtOnceSetsTheSharedDeadlineAndTheLastTwoPeriodsPayTheBonus) {
    // Job 0: 10 cash, limit 3, 1000 seconds; idle gain 2 at booster 1.5, study item 7 at level 1.
    const WorkRules::Job job{0, 10, 3, 1000, 0};
    struct Case {
        int32_t progress;
        bool bonus;
    };
    // The bonus begins one below the limit: with limit 3, progress 2 and 3 pay it, 0 and 1 do not.
    for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        PlayerStatsInstance s;
        s.workProgress[0] = c.progress;
        // Kept 7 apart from the job's own progress, so a mix-up of the two counters would show.
        s.totalWorkProgress = c.progress + 7;
        s.actualAttenionIdleGain = 2;
        s.idleAttentionBooster = 1.5f;
        s.studyProgress[7] = 1;
        const WorkRules::Shift shift = WorkRules::Start(s, job, kNow);
        ASSERT_EQ(shift.outcome, Outcome::Started);
        EXPECT_EQ(shift.progressBefore, c.progress);
        EXPECT_EQ(s.workProgress[0], c.progress + 1);
        EXPECT_EQ(s.totalWorkProgress, c.progress + 8);
        EXPECT_TRUE(s.workInProgress);
        EXPECT_EQ(s.secondsInWorkLeft, kNow + 200);  // 1000 - 400 × 1 - 400
        EXPECT_EQ(s.actualCash, 10);
        EXPECT_EQ(shift.bonus, c.bonus);
        EXPECT_EQ(s.actualAttention, c.bonus ? 36000.0 : 0.0);  // 2 × 1.5 × 12000
        // The record began with no attention, so its new value is exactly what the shift reports
        // as paid.
        EXPECT_EQ(shift.attention, s.actualAttention);
    }
}

TEST(WorkRules, TheRunningPeriodEndsWhenItsDeadlineHasCome) {
    struct Case {
        bool running;
        int64_t deadline, now;
        bool ends;
    };
    // The deadline is inclusive: a period ends when now equals it. With the running flag off
    // nothing ends, even though a deadline of 0 lies in the past.
    const Case cases[] = {
        {true, kNow + 1, kNow, false},
        {true, kNow, kNow, true},
        {true, kNow - 86400, kNow, true},  // passed while the game was closed
        {true, 0, kNow, true},             // a duration of zero or less
        {false, 0, kNow, false},
    };
    for (const Case& c : cases) {
        PlayerStatsInstance s;
        s.workInProgress = c.running;
        s.secondsInWorkLeft = c.deadline;
        EXPECT_EQ(WorkRules::EndIfDue(s, c.now), c.ends) << c.deadline;
        EXPECT_EQ(s.workInProgress, c.running && !c.ends);
        // An ended period resets the deadline to 0; otherwise it must stay untouched.
        EXPECT_EQ(s.secondsInWorkLeft, c.ends ? 0 : c.deadline);
    }
}
