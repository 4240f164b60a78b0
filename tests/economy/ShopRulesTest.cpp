#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "economy/ShopRules.h"

// The shop's arithmetic on record literals, with no scene: prices, the amount control, purchases.
namespace {

using Outcome = ShopRules::Purchase::Outcome;

// Item 3 of the shop: base price 100, maximum 200, gains 2 per click, 4 per second, 0.5 cash.
constexpr ShopRules::Item kItem{3, 100, 200, 2, 4, 0.5};
constexpr double kOneLevel = 100 * 1.0499999523162842;  // level 0 to 14 of item 3
// The gain multiplier after one and after two hundreds of levels, in single precision.
constexpr float kOneStep = 0.15f + 1.0f, kTwoSteps = 0.15f + 0.15f + 1.0f;

PlayerStatsInstance AtLevel(int32_t level, double attention = 0) {
    PlayerStatsInstance s;
    s.shopProgress[3] = level;
    s.actualAttention = attention;
    return s;
}

}  // namespace

TEST(ShopRules, TotalPriceAcrossTheFifteenLevelStepsTheFactorsAndTheMaximum) {
    struct Case {
        int32_t level;
        int32_t count;
        double price;
        double studyFactor = 1.0;
        float priceFactor = 1.0f;  // shopPriceMultipler, raised by prestige
        int32_t addedLevels = 0;   // givedMaxUpgradeLevels
    };
    const Case cases[] = {
        {0, 1, 104.99999523162842},     // base × 1.0499999523162842, never 1.05 exactly
        {0, 5, 524.9999761581421},      //
        {0, 10, 1049.9999523162842},    //
        {0, 25, 3674.9998331069946},    // levels 0-14 at step 1, 15-24 at step 2
        {0, 50, 11549.999475479126},    // steps 1 to 4
        {13, 5, 839.9999618530273},     // 1 + 1 + 2 + 2 + 2
        {14, 1, 104.99999523162842},    // the last level of the first step
        {15, 1, 209.99999046325684},    // the step doubles the price, it does not compound
        {29, 1, 209.99999046325684},    //
        {30, 1, 314.99998569488525},    //
        {44, 50, 26879.998779296875},   //
        {190, 25, 14174.999356269836},  // only the 10 levels below the maximum count
        {197, 10, 4409.999799728394},   //
        {199, 50, 1469.9999332427979},  //
        {200, 1, 0},                    // at the maximum nothing is left to pay for
        {200, 50, 0},                   //
        {0, 0, 0},                      // no level asked for
        // Study item 5 at level 4 and a prestige price factor of 1.2, multiplied into every level.
        {13, 5, 907.1999708175645, 0.8999999761581421, 1.2f},
        // Prestige added 10 levels to every maximum: level 200 is priced again, at step 14.
        {200, 1, 1469.9999332427979, 1.0, 1.0f, 10},
        {205, 10, 7349.999666213989, 1.0, 1.0f, 10},
    };
    for (const Case& c : cases) {
        PlayerStatsInstance s = AtLevel(c.level);
        s.shopPriceMultipler = c.priceFactor;
        s.givedMaxUpgradeLevels = c.addedLevels;
        EXPECT_EQ(ShopRules::TotalPrice(s, c.studyFactor, kItem, c.count), c.price)
            << "level " << c.level << " count " << c.count << " added " << c.addedLevels;
    }
    const ShopRules::Item outside{25, 100, 200, 2, 4, 0.5};
    EXPECT_EQ(ShopRules::TotalPrice(PlayerStatsInstance{}, 1.0, outside, 1), 0);
}

TEST(ShopRules, TheStudyDiscountIsComputedInSinglePrecision) {
    struct Case {
        int32_t studyLevel;
        double factor;
    };
    for (Case c : {Case{0, 1.0}, Case{1, 0.9750000238418579}, Case{4, 0.8999999761581421},
                   Case{9, 0.7749999761581421}}) {
        EXPECT_EQ(ShopRules::StudyPriceFactor(c.studyLevel), c.factor) << c.studyLevel;
    }
}

TEST(ShopRules, TheAmountCyclesOneFiveTenTwentyFiveFiftyMaxAndMaxCountsWhatTheAttentionPaysFor) {
    const std::pair<int32_t, int32_t> steps[] = {
        {1, 5}, {5, 10}, {10, 25}, {25, 50}, {50, ShopRules::kBuyMax}, {ShopRules::kBuyMax, 1}, {7, 1}};
    for (auto [from, to] : steps) EXPECT_EQ(ShopRules::NextBuyAmount(from), to) << from;

    struct Case {
        int32_t level;
        double attention;
        int32_t affordable;
    };
    const Case cases[] = {
        {0, 0, 0},                                   // nothing affordable
        {0, kOneLevel * 3, 3},                       // exactly three
        {0, kOneLevel * 3 + 1, 3},                   // three, a little left over
        {0, std::nextafter(kOneLevel * 3, 0.0), 2},  // a hair short of the third
        {13, kOneLevel * 2 + 2 * kOneLevel * 3, 5},  // levels 13, 14 at step 1, then 15..17 at step 2
        {198, 1e12, 2},                              // no further than the maximum
        {200, 1e12, 0},                              // at the maximum
    };
    for (const Case& c : cases) {
        const PlayerStatsInstance s = AtLevel(c.level, c.attention);
        EXPECT_EQ(ShopRules::AffordableLevels(s, 1.0, kItem), c.affordable) << "level " << c.level;
        // Max always prices at least one level; a fixed amount is itself whatever the attention.
        EXPECT_EQ(ShopRules::LevelsFor(s, 1.0, kItem, ShopRules::kBuyMax), std::max(1, c.affordable));
        EXPECT_EQ(ShopRules::LevelsFor(s, 1.0, kItem, 25), 25);
    }
}

TEST(ShopRules, APurchasePaysForTheLevelsItCreditsOrIsRefusedAndChangesNothing) {
    struct Case {
        std::string what;
        int32_t level;
        double attention;
        int32_t count;
        Outcome outcome;
        int32_t levels;
        double price;
        double clickGain, idleGain, cashGain;  // the record's gains after (1, 0, 0 before)
        float multiplierAfter = 0;             // shopProgressMultipler[3]
        float paidWith = 1;                    // the multiplier of the last level credited
        float multiplierBefore = 0;
        int32_t addedLevels = 0;
    };
    const Case cases[] = {
        {"exactly enough leaves nothing", 13, 839.9999618530273, 5, Outcome::Bought, 5, 839.9999618530273, 11,
         20, 2.5},
        {"a hair too little", 0, std::nextafter(kOneLevel, 0.0), 1, Outcome::TooExpensive, 0, kOneLevel, 1, 0,
         0},
        // Reaching the maximum of 200, a multiple of a hundred, raises the multiplier for after prestige.
        {"near the maximum only the levels left", 197, 5000, 10, Outcome::Bought, 3, 4409.999799728394, 7, 12,
         1.5, 0.15f},
        {"at the maximum", 200, 1e6, 5, Outcome::AtMaximum, 0, 0, 1, 0, 0},
        {"prestige raised the maximum", 200, 1e6, 1, Outcome::Bought, 1, 1469.9999332427979,
         1.0 + 2.0 * kTwoSteps, 4.0 * kTwoSteps, 0.5 * kTwoSteps, 0.15f + 0.15f, kTwoSteps, 0.15f + 0.15f,
         10},
        // Levels 99 and 100 at ×1, then 101, 102 and 103 at ×(0.15f + 1).
        {"the level reaching a hundred keeps the old multiplier", 98, 1e9, 5, Outcome::Bought, 5,
         3674.9998331069946, 11.899999856948853, 21.799999713897705, 2.724999964237213, 0.15f, kOneStep},
        {"every hundred adds another 0.15 in single precision", 199, 1e9, 1, Outcome::Bought, 1,
         1469.9999332427979, 1.0 + 2.0 * kOneStep, 4.0 * kOneStep, 0.5 * kOneStep, 0.15f + 0.15f, kOneStep,
         0.15f, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerStatsInstance s = AtLevel(c.level, c.attention);
        s.shopProgressMultipler[3] = c.multiplierBefore;
        s.givedMaxUpgradeLevels = c.addedLevels;
        const ShopRules::Purchase p = ShopRules::Buy(s, 1.0, kItem, c.count);
        EXPECT_EQ(p.outcome, c.outcome);
        EXPECT_EQ(p.levels, c.levels);
        EXPECT_EQ(p.price, c.price);
        EXPECT_EQ(s.actualAttention, c.outcome == Outcome::Bought ? c.attention - c.price : c.attention);
        EXPECT_EQ(s.shopProgress[3], c.level + c.levels);
        EXPECT_EQ(s.actualAttentionClickGain, c.clickGain);
        EXPECT_EQ(s.actualAttenionIdleGain, c.idleGain);
        EXPECT_EQ(s.actualCashIdleGain, c.cashGain);
        // The item's own running sums hold what it added.
        EXPECT_DOUBLE_EQ(s.shopGivedAttentionClickGain[3], c.clickGain - 1);
        EXPECT_EQ(s.shopGivedAttentionIdleGain[3], c.idleGain);
        EXPECT_EQ(s.shopGivedCashIdleGain[3], c.cashGain);
        EXPECT_EQ(s.shopProgressMultipler[3], c.multiplierAfter);
        if (c.levels > 0) {
            EXPECT_EQ(p.multiplier, c.paidWith);
        }
    }

    PlayerStatsInstance s = AtLevel(0, 1000);
    const ShopRules::Item outside{25, 100, 200, 2, 4, 0.5};
    EXPECT_EQ(ShopRules::Buy(s, 1.0, outside, 1).outcome, Outcome::NoSuchItem);
    EXPECT_EQ(s.actualAttention, 1000);
}

// What the buy panel previews: the record a purchase would leave, whether or not it is affordable, with
// the same levels and multipliers a paid purchase credits and the attention untouched.
TEST(ShopRules, AfterCreditIsThePurchaseWithoutThePayment) {
    struct Case {
        int32_t level;
        int32_t count;
        int32_t levels;  // credited
    };
    const Case cases[] = {
        {0, 1, 1},
        {98, 5, 5},    // the step at 100 on the way
        {197, 10, 3},  // only what is left below the maximum
        {200, 5, 0},   // at the maximum nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.count) + " levels");
        const PlayerStatsInstance poor = AtLevel(c.level, 0);
        const PlayerStatsInstance after = ShopRules::AfterCredit(poor, kItem, c.count);
        PlayerStatsInstance paid = AtLevel(c.level, 1e9);
        ShopRules::Buy(paid, 1.0, kItem, c.count);
        EXPECT_EQ(after.actualAttention, 0);
        EXPECT_EQ(after.shopProgress[3], c.level + c.levels);
        EXPECT_EQ(after.shopProgress[3], paid.shopProgress[3]);
        EXPECT_EQ(after.shopProgressMultipler[3], paid.shopProgressMultipler[3]);
        EXPECT_EQ(after.actualAttentionClickGain, paid.actualAttentionClickGain);
        EXPECT_EQ(after.actualAttenionIdleGain, paid.actualAttenionIdleGain);
        EXPECT_EQ(after.actualCashIdleGain, paid.actualCashIdleGain);
    }
    EXPECT_EQ(ShopRules::AfterCredit(AtLevel(0), {25, 100, 200, 2, 4, 0.5}, 1).actualAttenionIdleGain, 0);
}
