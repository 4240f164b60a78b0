/*
 * Runs the purchase of a course against a bare PlayerStatsInstance. A test writes the course as a
 * CourseValues, turns it into a StudyRules::Course with View, sets cash and level on the record,
 * then calls Buy and compares both the returned Purchase and the changed record. The level stored
 * under the course's index picks the price and the boost entries, so a test has to set
 * studyProgress at that same index before buying.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/StudyRules.h"

// A course's purchase on record literals, with no scene.
namespace {

using StudyRules::Outcome;

struct CourseValues {
    int32_t index;
    int32_t maxLevel;
    std::vector<double> prices;
    std::vector<float> click, idle;
    // The braces fill Course by position, so this order has to follow the order Course expects.
    StudyRules::Course View() const { return {index, maxLevel, prices, click, idle}; }
};

}  // namespace

TEST(StudyRules, ACourseIsBoughtLevelByLevelWithCashUpToOnePastItsMaxLevel) {
    // A course with maxLevel 2: levels 0, 1 and 2 are paid from prices 0, 1 and 2, then it is done.
    const CourseValues course{4, 2, {10, 20, 30}, {0.1f, 0.25f, 0.5f}, {0.3f, 0.3f, 0.3f}};
    struct Case {
        std::string what;
        int32_t level;
        double cash;
        Outcome outcome;
        double cashAfter;
        float clickAfter, idleAfter;  // both boosters are 1 before
    };
    // At level 1 with 20 cash the price is prices[1] = 20, so 0 is left and the click booster goes
    // from 1 to 1.25. With 19.99 nothing moves. Level 3 is above maxLevel 2, and -1 gets the same
    // AtMaximum although cash would suffice.
    const Case cases[] = {
        {"the first level", 0, 100, Outcome::Bought, 90, 0.1f + 1.0f, 0.3f + 1.0f},
        {"exactly enough leaves nothing", 1, 20, Outcome::Bought, 0, 0.25f + 1.0f, 0.3f + 1.0f},
        {"the last level", 2, 30, Outcome::Bought, 0, 0.5f + 1.0f, 0.3f + 1.0f},
        {"a little too little", 1, 19.99, Outcome::TooExpensive, 19.99, 1, 1},
        {"past the maximum", 3, 1000, Outcome::AtMaximum, 1000, 1, 1},
        {"a damaged level below zero", -1, 1000, Outcome::AtMaximum, 1000, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerStatsInstance s;
        s.studyProgress[4] = c.level;
        s.actualCash = c.cash;
        // Check runs on the record that Buy gets next, so a Check that took cash or raised the
        // level would make the comparisons below fail.
        EXPECT_EQ(StudyRules::Check(s, course.View()), c.outcome);
        const StudyRules::Purchase p = StudyRules::Buy(s, course.View());
        const bool bought = c.outcome == Outcome::Bought;
        EXPECT_EQ(p.outcome, c.outcome);
        EXPECT_EQ(s.actualCash, c.cashAfter);
        // Compared without tolerance: the expected value is itself a float sum such as 0.1f +
        // 1.0f, so the booster must hold the same rounded result.
        EXPECT_EQ(s.clickAttentionBooster, c.clickAfter) << "added in single precision";
        EXPECT_EQ(s.idleAttentionBooster, c.idleAfter);
        EXPECT_EQ(s.studyProgress[4], c.level + (bought ? 1 : 0));
        if (bought) {
            // The story told is the one of the level before.
            EXPECT_EQ(p.levelBefore, c.level);
            EXPECT_EQ(p.price, course.prices[static_cast<size_t>(c.level)]);
        }
    }
}

TEST(StudyRules, OnlyTheBoostersACourseHasEntriesForAreRaised) {
    struct Case {
        std::string what;
        CourseValues course;
        bool raisedClick, raisedIdle;
        float clickAfter, idleAfter;
    };
    const Case cases[] = {
        {"clicks only", {0, 2, {5, 5, 5}, {0.1f, 0.2f, 0.3f}, {}}, true, false, 0.2f + 1.0f, 1},
        {"idle only", {3, 2, {5, 5, 5}, {}, {0.5f, 0.5f, 0.5f}}, false, true, 1, 0.5f + 1.0f},
        {"neither", {9, 0, {5}, {}, {}}, false, false, 1, 1},
        // A boost table shorter than the prices raises nothing past its end.
        {"a short table", {1, 2, {5, 5, 5}, {0.1f}, {}}, false, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerStatsInstance s;
        s.actualCash = 5;
        // Course 9 has a single price and maxLevel 0, so it is bought from level 0. The others
        // start at level 1 and use the second entry: {0.1, 0.2, 0.3} raises clicks by 0.2, while
        // the one-entry table has nothing at 1 and the course is still sold.
        s.studyProgress[static_cast<size_t>(c.course.index)] = c.course.index == 9 ? 0 : 1;
        const StudyRules::Purchase p = StudyRules::Buy(s, c.course.View());
        ASSERT_EQ(p.outcome, Outcome::Bought);
        EXPECT_EQ(p.raisedClick, c.raisedClick);
        EXPECT_EQ(p.raisedIdle, c.raisedIdle);
        EXPECT_EQ(s.clickAttentionBooster, c.clickAfter);
        EXPECT_EQ(s.idleAttentionBooster, c.idleAfter);
    }
}

TEST(StudyRules, ACourseOutsideTheRecordOrWithoutAPriceIsNeverBought) {
    PlayerStatsInstance s;
    s.actualCash = 1000;
    const CourseValues outside{25, 2, {5, 5, 5}, {}, {}};
    EXPECT_EQ(StudyRules::Buy(s, outside.View()).outcome, Outcome::NoSuchCourse);
    EXPECT_EQ(StudyRules::Level(s, 25), 0);
    EXPECT_EQ(StudyRules::Level(s, -1), 0);
    // maxLevel promises a third level the price table does not hold.
    const CourseValues unpriced{2, 2, {5, 5}, {}, {}};
    // Level 2 is within maxLevel 2, but the two prices end at index 1, so the sale is refused as
    // AtMaximum.
    s.studyProgress[2] = 2;
    EXPECT_EQ(StudyRules::Buy(s, unpriced.View()).outcome, Outcome::AtMaximum);
    EXPECT_EQ(s.actualCash, 1000);
}
