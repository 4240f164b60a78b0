/*
 * Checks the daily prize as plain arithmetic on a player's record. ForToday derives the amounts
 * from the gains, WithOffer may double them, and Claim credits the result and stores the day. The
 * bonus travels inside the prize as a multiplier, so the listed amounts and the credited ones have
 * to agree on it.
 */
#include <gtest/gtest.h>

#include "events/PrizeRules.h"

// The daily prize on record literals, with no scene: what it is worth, the bonus, the offer and the claim.
namespace {

// Sets just the five gains and boosters the prize is worked out from; the rest of the record keeps
// its defaults.
PlayerStatsInstance Gains(double click, float clickBooster, double idle, float idleBooster, double cash) {
    PlayerStatsInstance s;
    s.actualAttentionClickGain = click;
    s.clickAttentionBooster = clickBooster;
    s.actualAttenionIdleGain = idle;
    s.idleAttentionBooster = idleBooster;
    s.actualCashIdleGain = cash;
    return s;
}

}  // namespace

TEST(PrizeRules, TodaysPrizeIsThreeHundredBoostedClicksAnHourOfIdleAttentionAndHalfAnHourOfCash) {
    struct Case {
        const char* what;
        PlayerStatsInstance s;
        double attention, cash;
    };
    // With both boosters, attention is 2 * 2 * 300 = 1200 for clicks plus 3 * 1.5 * 3600 = 16200
    // for idling, and cash is 2 * 1800 = 3600.
    const Case cases[] = {
        {"a fresh game: 300 clicks of 1", PlayerStatsInstance{}, 300, 0},
        {"idle attention counts an hour", Gains(1, 1, 1, 1, 0), 300 + 3600, 0},
        {"cash counts half an hour", Gains(1, 1, 0, 1, 0.5), 300, 900},
        {"both boosters", Gains(2, 2, 3, 1.5f, 2), 2 * 2 * 300 + 3 * 1.5 * 3600, 3600},
        // The float boosters widened, then double arithmetic from left to right.
        {"single-precision boosters", Gains(3, 1.1f, 2, 1.3f, 0),
         3 * static_cast<double>(1.1f) * 300 + 2 * static_cast<double>(1.3f) * 3600, 0},
    };
    for (const Case& c : cases) {
        const PrizeRules::Prize prize = PrizeRules::ForToday(c.s);
        // Compared exactly below, so a different order of the multiplications may already fail.
        // The multiplier is still 1 here, as the bonus is not part of ForToday.
        EXPECT_EQ(prize.attention, c.attention) << c.what;
        EXPECT_EQ(prize.cash, c.cash) << c.what;
        EXPECT_EQ(prize.multiplier, 1.0f) << c.what;
    }
}

TEST(PrizeRules, OneDrawInTwoBringsABonus) {
    // The drawn number is passed in, so both results can be checked without a generator.
    EXPECT_FALSE(PrizeRules::BonusDrawn(0));
    EXPECT_TRUE(PrizeRules::BonusDrawn(1));
}

TEST(PrizeRules, TheClaimPaysWhatIsListedWithTheBonusAndTheOfferAndStampsTheDay) {
    struct Case {
        const char* what;
        PrizeRules::Prize prize;
        bool offer;
        double attention, cash;  // credited to 100 and 10
    };
    // With the offer and the bonus together, 1000 * 2 * 1.5 = 3000 is added to 100, and 200 * 2 *
    // 1.5 = 600 to 10.
    const Case cases[] = {
        {"no bonus", {3900, 900, 1.0f}, false, 4000, 910},
        {"a bonus multiplies both", {1000, 200, 1.5f}, false, 1600, 310},
        {"the last bonus gives nothing", {1000, 200, 0.0f}, false, 100, 10},
        {"a single-precision bonus, widened",
         {1000, 200, 1.15f},
         false,
         100 + 1000 * static_cast<double>(1.15f),
         10 + 200 * static_cast<double>(1.15f)},
        {"the offer doubles", {3900, 900, 1.0f}, true, 7900, 1810},
        {"the offer doubles and keeps the bonus", {1000, 200, 1.5f}, true, 3100, 610},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrizeRules::Prize prize = c.offer ? PrizeRules::WithOffer(c.prize) : c.prize;
        PlayerStatsInstance s;
        s.actualAttention = 100;
        s.actualCash = 10;
        s.dailyRewardDay = 4;
        // Starts as a copy of the record, so that a claim touching something besides the two
        // balances and the day shows up in the comparison.
        PlayerStatsInstance expected = s;
        expected.actualAttention = c.attention;
        expected.actualCash = c.cash;
        expected.dailyRewardDay = 5;
        PrizeRules::Claim(s, prize, 5);
        EXPECT_EQ(s, expected) << s.actualAttention << " " << s.actualCash;
        // What the player is told has to be what was credited, bonus and offer included.
        EXPECT_EQ(prize.listedAttention(), c.attention - 100);
        EXPECT_EQ(prize.listedCash(), c.cash - 10);
    }
}
