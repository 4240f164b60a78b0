/*
 * Calls the cost, permission and reset rules directly: a record and a table of per-reset values go
 * in, and the tests compare the answer or the changed record with literals. The permission and
 * short-array cases start from a record that is ready for a reset and then spoil a field or two,
 * so a wrong outcome points at one rule. Reset works on the record in place, which is why the
 * loops build a new one for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/PrestigeRecords.h"
#include "economy/PrestigeRules.h"

// Prestige on record literals, with no scene: the cost, the requirements and the reset.
namespace {

using PrestigeRules::Outcome;

// Two resets: the first needs shop items 0 and 1 at their maximum (10 and 20) and job 1 done 3 times,
// the second items 0 to 2 and job 2 done 4 times.
struct Values {
    // Most of these lists hold one entry per reset, picked by the number of resets already done.
    // maxBasicShopUpgrade is the exception: it is indexed by shop item, and shopItems says how
    // many items, counted from 0, a reset asks for. The second reset thus reads shopItems[1] = 3
    // and the maxima 10, 20 and 30; the 40 is never asked for.
    std::vector<int32_t> givedMaxLevels{5, 7}, maxBasicShopUpgrade{10, 20, 30, 40};
    int32_t maxDeletedAccounts = 2;
    std::vector<float> raisedGains{0.5f, 0.25f};
    std::vector<int32_t> shopItems{2, 3};
    std::vector<float> priceFactors{0.1f, 0.2f};
    std::vector<int32_t> workIndex{1, 2}, workProgress{3, 4};

    // The initializer is positional and several lists share an element type, so two swapped
    // entries would still compile. Keep this order in step with the fields of Table.
    PrestigeRules::Table View() const {
        return {givedMaxLevels, maxBasicShopUpgrade, maxDeletedAccounts, raisedGains,
                shopItems,      priceFactors,        workIndex,          workProgress};
    }
};

}  // namespace

TEST(PrestigeRules, TheCostIsTenHoursOfIdleAttentionAtBoosterOne) {
    struct Case {
        double idleGain;
        float booster;
        double cost;
    };
    // Expected costs are compared exactly, not within a tolerance. For the first row, 10 * 72000 *
    // (1.5 * 0.5) = 540000; at booster 1 each point of idle gain costs 36000, the seconds in ten
    // hours.
    const Case cases[] = {
        {10, 1.5f, 540000},
        {1, 1.0f, 36000},
        {0, 1.0f, 0},
        // The booster's half is a single-precision value, widened.
        {3, 1.1f, 3.0 * 72000 * static_cast<double>(1.1f * 0.5f)},
    };
    for (const Case& c : cases) {
        // Both overloads must agree: one takes the loose values, the other reads the same two from
        // a record.
        EXPECT_EQ(PrestigeRules::Cost(c.idleGain, c.booster), c.cost) << c.idleGain << " " << c.booster;
        PlayerStatsInstance s;
        s.actualAttenionIdleGain = c.idleGain;
        s.idleAttentionBooster = c.booster;
        EXPECT_EQ(PrestigeRules::Cost(s), c.cost);
    }
}

TEST(PrestigeRules, AResetNeedsTheShopTheJobAndTheAttentionAndSaysWhatIsMissingFirst) {
    struct Case {
        std::string what;
        int32_t d;
        std::function<void(PlayerStatsInstance&)> change;
        Outcome outcome;
        bool shop, work;
    };
    // Rows with two faults pin the order of the checks: shop first, then job, then attention. The
    // two flags are judged separately, so a row that stops at the shop can still expect the job to
    // be met.
    const Case cases[] = {
        {"all met", 0, [](PlayerStatsInstance&) {}, Outcome::Allowed, true, true},
        {"attention exactly the cost", 0, [](PlayerStatsInstance& r) { r.actualAttention = 540000; },
         Outcome::Allowed, true, true},
        {"attention just below", 0, [](PlayerStatsInstance& r) { r.actualAttention = 539999.99; },
         Outcome::TooLittleAttention, true, true},
        {"item 1 one level short", 0, [](PlayerStatsInstance& r) { r.shopProgress[1] = 19; },
         Outcome::ShopNotMaxed, false, true},
        {"item 2 is not needed yet", 0, [](PlayerStatsInstance& r) { r.shopProgress[2] = 0; },
         Outcome::Allowed, true, true},
        {"job 1 one short", 0, [](PlayerStatsInstance& r) { r.workProgress[1] = 2; }, Outcome::WorkMissing,
         true, false},
        {"another job does not count", 0,
         [](PlayerStatsInstance& r) { r.workProgress[1] = 0, r.workProgress[0] = 9; }, Outcome::WorkMissing,
         true, false},
        {"the job before the attention", 0,
         [](PlayerStatsInstance& r) { r.workProgress[1] = 0, r.actualAttention = 0; }, Outcome::WorkMissing,
         true, false},
        {"the shop before the job", 0,
         [](PlayerStatsInstance& r) { r.shopProgress[0] = 0, r.workProgress[1] = 0; }, Outcome::ShopNotMaxed,
         false, false},
        {"the second reset is ready", 1, [](PlayerStatsInstance&) {}, Outcome::Allowed, true, true},
        // The basic maxima alone are not enough after the first reset added 5 levels.
        {"the second reset asks for the raised maxima", 1,
         [](PlayerStatsInstance& r) {
             // With the 5 levels already given, the maxima are 15, 25 and 35, so all three items
             // fall short here.
             r.shopProgress[0] = 10, r.shopProgress[1] = 20, r.shopProgress[2] = 30;
         },
         Outcome::ShopNotMaxed, false, true},
        {"at the limit", 2, [](PlayerStatsInstance&) {}, Outcome::LimitReached, false, false},
    };
    const Values values;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ReadyForReset only describes resets 0 and 1, so the limit case borrows the second record
        // and gets its count of 2 on the next line. The case's own change comes last so that
        // nothing overwrites it.
        PlayerStatsInstance s = ReadyForReset(std::min(c.d, 1));
        s.deletedAccounts = c.d;
        c.change(s);
        // No case touches the idle gain or the booster, so the cost handed in is 540000
        // throughout.
        EXPECT_EQ(PrestigeRules::Check(s, values.View(), PrestigeRules::Cost(s)), c.outcome);
        EXPECT_EQ(PrestigeRules::ShopRequirementMet(s, values.View()), c.shop);
        EXPECT_EQ(PrestigeRules::WorkRequirementMet(s, values.View()), c.work);
    }
}

TEST(PrestigeRules, TheResetRaisesTheMaximaBoostersAndPriceFactorClearsTheAccountAndKeepsTheRest) {
    const Values values;
    // The fields set below get values that differ from what a reset would write, so a field that
    // should be cleared but is kept, or the reverse, shows up in the comparison.
    PlayerStatsInstance s = ReadyForReset(0);
    s.actualCash = 12345;
    s.actualCashIdleGain = 4;
    s.actualAttentionClickGain = 77;
    s.clickAttentionBooster = 1.25f;
    s.shopProgressMultipler[0] = 0.15f;
    s.shopGivedAttentionClickGain[0] = 76;
    s.shopGivedAttentionIdleGain[1] = 10;
    s.shopGivedCashIdleGain[1] = 4;
    s.studyProgress[3] = 2;
    s.workProgress[4] = 6;
    s.totalWorkProgress = 9;
    s.workInProgress = true;
    s.secondsInWorkLeft = 1767229999;
    s.actualRank = 2;
    s.actualClicks = 4000;
    // Copied before the reset and then edited only where a change is expected, so the whole-record
    // comparison also catches a reset that touches anything else.
    PlayerStatsInstance expected = s;
    ASSERT_TRUE(PrestigeRules::Reset(s, values.View()));

    expected.givedMaxUpgradeLevels = 5;
    // The float sums are spelled out instead of written as decimals, so they round the way the
    // additions in the reset do and can be compared exactly.
    expected.idleAttentionBooster = 1.5f + 0.5f;
    expected.clickAttentionBooster = 1.25f + 0.5f;
    expected.shopPriceMultipler = 1.0f + 0.1f;
    expected.actualAttention = 0;
    expected.actualCashIdleGain = 0;
    // The click gain falls back to 1, not 0, so a click still earns something after a reset.
    expected.actualAttentionClickGain = 1;
    expected.actualAttenionIdleGain = 0;
    expected.shopGivedAttentionClickGain.fill(0);
    expected.shopGivedAttentionIdleGain.fill(0);
    expected.shopGivedCashIdleGain.fill(0);
    expected.shopProgress.fill(0);
    expected.shopProgressMultipler.fill(0);
    expected.deletedAccounts = 1;
    EXPECT_EQ(s, expected);  // cash, study, work, rank, clicks and the rest as they were

    // The second reset adds its own amounts on top.
    s = ReadyForReset(1);
    // This is a fresh record, not the result of the first reset: its idle booster starts at 1.5
    // again, so 1.75 is expected below and not 2.25. The levels and the price factor are set to
    // what one reset leaves.
    s.givedMaxUpgradeLevels = 5;
    s.shopPriceMultipler = 1.0f + 0.1f;
    ASSERT_TRUE(PrestigeRules::Reset(s, values.View()));
    // 5 levels from the first reset plus 7 from the second.
    EXPECT_EQ(s.givedMaxUpgradeLevels, 12);
    EXPECT_EQ(s.idleAttentionBooster, 1.5f + 0.25f);
    EXPECT_EQ(s.shopPriceMultipler, 1.0f + 0.1f + 0.2f);
    EXPECT_EQ(s.deletedAccounts, 2);
}

TEST(PrestigeRules, NoResetPastTheLimitOrPastAShortArray) {
    struct Case {
        std::string what;
        int32_t d;
        std::function<void(Values&)> change;
    };
    const Case cases[] = {
        {"at the limit", 2, [](Values&) {}},
        {"a damaged count below zero", -1, [](Values&) {}},
        // A scene that forgot the second reset's entry in one of its arrays.
        {"work progress", 1, [](Values& v) { v.workProgress = {3}; }},
        {"the job", 1, [](Values& v) { v.workIndex = {1}; }},
        {"the levels given", 1, [](Values& v) { v.givedMaxLevels = {5}; }},
        {"the boosts", 1, [](Values& v) { v.raisedGains = {0.5f}; }},
        {"the price factor", 1, [](Values& v) { v.priceFactors = {0.1f}; }},
        {"the items asked for", 1, [](Values& v) { v.shopItems = {2}; }},
        {"an item's basic maximum", 1,
         [](Values& v) {
             // The second reset asks for items 0 to 2, so a list of two maxima has none for item
             // 2.
             v.maxBasicShopUpgrade = {10, 20};
         }},
        {"a job outside the record", 1,
         [](Values& v) {
             v.workIndex = {1, 25};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table per case keeps one case's shortened list out of the next.
        Values values;
        c.change(values);
        PlayerStatsInstance s = ReadyForReset(1);
        s.deletedAccounts = c.d;
        // With a cost of 0, attention cannot be the reason for the refusal.
        EXPECT_NE(PrestigeRules::Check(s, values.View(), 0), Outcome::Allowed);
        const PlayerStatsInstance before = s;
        // Reset goes by ResetIndex, not by Check: a negative index means it must return false and
        // leave the record as it was. The expectation follows the index, so the test does not fix
        // which function turns each case down.
        const bool covered = PrestigeRules::ResetIndex(s, values.View()) >= 0;
        EXPECT_EQ(PrestigeRules::Reset(s, values.View()), covered);
        if (!covered) {
            EXPECT_EQ(s, before);
        }
    }
}
