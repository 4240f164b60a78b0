/*
 * Checks the daily prize from its opening to its payout against a running game scene. The fixture
 * hangs a DailyReward on a hidden button and hands that button to Unlocks, which shows it once the
 * game has started. A test sets its gains in the save, calls Start, and then opens the prize with
 * a chosen bonus, so the amounts are known before they are claimed. From there the prize is
 * claimed plainly, doubled through a rewarded offer, or closed unclaimed, and the balances, the
 * stored day and the panels show the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "events/DailyReward.h"
#include "events/EventsFixture.h"
#include "platform/Button.h"

namespace {

// A prize line under the story.
std::string Line(const std::string& amount, const std::string& unit) {
    return "\n<color='lime'><b>+</b></color> <color='orange'>" + amount + " " + unit + "</color>";
}

// The daily prize on the prize button that Unlocks reveals, and the prize panel with its text.
struct DailyRewardTest : EventsFixture {
    DailyReward* reward = nullptr;
    platform::GameObject* button = nullptr;
    platform::GameObject* prizePanel = nullptr;
    platform::Text* prizeText = nullptr;

    DailyRewardTest() {
        save.actualAttenionIdleGain = 1;  // from 1 attention per second Unlocks shows the prize button
        // The constructor only stores these steps. The canvas is read when they run, and a test
        // that starts the game more than once gets its pointers set to the objects of the newest
        // scene.
        extra = [this](platform::Engine&, platform::GameObject& root) {
            using namespace platform;
            button = &canvas->AddChild("DailyRewardButton");
            button->AddComponent<Button>();
            reward = &button->AddComponent<DailyReward>();
            button->SetActive(false);
            root.GetComponent<Unlocks>()->dailyRewardButton = button;
            prizePanel = &Panel("PrizePanel");
            // The reward is given the panel but not this text, and it writes to the first text it
            // finds there. With Title added ahead of PrizeText, the prize lines would land in the
            // title.
            prizeText = &prizePanel->AddChild("PrizeText").AddComponent<Text>();
            prizePanel->AddChild("Title").AddComponent<Text>();
            reward->prizePanel = prizePanel;
        };
    }

    // Starts the game and clears what the first idle tick paid, so that amounts read from 0.
    void Start() {
        StartGame();
        record().actualAttention = 0;
        record().actualCash = 0;
    }
    // Opens the prize with the generator set for bonus n (-1: no bonus).
    void OpenWithBonus(int n) {
        // The predicate must make the same draws as ShowPrizePanel, in the same order: first 0 or
        // 1, then a bonus index only when the first was 1. If the reward's draws change, this has
        // to change with them, or the tests open a different bonus from the one they name.
        NextDraws([n](platform::Random& random) {
            int bonus = random.Range(0, 2) == 1 ? random.Range(0, 10) : -1;
            return bonus == n;
        });
        reward->ShowPrizePanel();
    }
};

}  // namespace

TEST_F(DailyRewardTest, ThePrizeIsThreeHundredBoostedClicksAnHourOfIdleAttentionAndHalfAnHourOfCash) {
    Start();
    ASSERT_TRUE(button->activeSelf());
    EXPECT_EQ(DailyReward::Instance, reward);
    OpenWithBonus(-1);
    EXPECT_TRUE(prizePanel->activeSelf());
    // An hour at 1 attention per second gives 3600, and the 300 clicks add the other 300.
    EXPECT_EQ(reward->givedPrizeAttentionGain, 3900);
    EXPECT_EQ(reward->givedPrizeCashGain, 0);
    EXPECT_EQ(reward->actualGainMultipler, 1.0f);
    // The first text on the panel is the prize text.
    EXPECT_EQ(prizeText->text, "Prize!" + Line("3.90K", "attention"));  // no "+ $0.00 cash"

    // Balances other than zero show that a claim adds to what the player has: 100 + 3900 = 4000,
    // while the cash stays at 10.
    record().actualAttention = 100;
    record().actualCash = 10;
    reward->ClaimPrize();
    EXPECT_EQ(record().actualAttention, 4000);
    EXPECT_EQ(record().actualCash, 10);
    EXPECT_EQ(record().dailyRewardDay, 5);
    EXPECT_FALSE(prizePanel->activeSelf());
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(DailyRewardTest, TheBoostersAreWidenedFromSinglePrecision) {
    save.actualAttentionClickGain = 3;
    save.clickAttentionBooster = 1.1f;
    save.actualAttenionIdleGain = 2;
    save.idleAttentionBooster = 1.3f;
    save.actualCashIdleGain = 0.25;
    Start();
    OpenWithBonus(-1);
    // The comparison is exact, so the expected value has to widen the float boosters too. The
    // double literal 1.1 differs slightly from 1.1f and would give another sum.
    EXPECT_EQ(reward->givedPrizeAttentionGain,
              3.0 * static_cast<double>(1.1f) * 300 + 2.0 * static_cast<double>(1.3f) * 3600);
    // Half an hour is 1800 seconds, and 1800 × 0.25 = 450.
    EXPECT_EQ(reward->givedPrizeCashGain, 450);
}

TEST_F(DailyRewardTest, EveryBonusIsAnnouncedListedAndPaidAsListed) {
    // Indexed by the drawn bonus number. The factors are not in rising order, and the last one
    // wipes out the whole prize.
    const float table[] = {1.15f, 1.3f, 1.45f, 1.6f, 1.85f, 2.0f, 1.5f, 1.8f, 1.25f, 0.0f};
    save.actualCashIdleGain = 1;  // 1800 cash
    // Starting again in each round puts both balances back to 0, so the sums below belong to one
    // bonus alone.
    for (int n = 0; n < 10; ++n) {
        Start();
        OpenWithBonus(n);
        EXPECT_EQ(reward->actualGainMultipler, table[n]) << n;
        // Bonus 5, for example, has the factor 2.0 and gives 7800 attention and 3600 cash. In the
        // text the cash line comes before the attention line.
        const double attention = 3900.0 * table[n], cash = 1800.0 * table[n];
        // A prize of nothing has no lines at all.
        const std::string lines = table[n] == 0 ? ""
                                                : Line(GameManagear::FormatNumber(cash, false), "cash") +
                                                      Line(GameManagear::FormatNumber(attention, true), "attention");
        EXPECT_EQ(prizeText->text, "Prize! b" + std::to_string(n) + lines) << n;
        reward->ClaimPrize();
        EXPECT_EQ(record().actualAttention, attention) << n;
        EXPECT_EQ(record().actualCash, cash) << n;
    }
}

TEST_F(DailyRewardTest, BonusFiveDoublesTheExampleAndBonusNineGivesNothing) {
    Start();
    OpenWithBonus(5);
    EXPECT_NE(prizeText->text.find("7.80K"), std::string::npos);
    reward->ClaimPrize();
    EXPECT_EQ(record().actualAttention, 7800);

    driver->SetClock(kSixthNoon);
    driver->RunFrames(1);
    ASSERT_TRUE(button->activeSelf());
    OpenWithBonus(9);
    reward->ClaimPrize();
    EXPECT_EQ(record().actualAttention, 7800);
    // A prize of nothing still counts as the day's claim: the balance stays at 7800, but the
    // stored day moves from 5 to 6.
    EXPECT_EQ(record().dailyRewardDay, 6);
}

TEST_F(DailyRewardTest, NothingOpensWhileAnotherPanelIsOpen) {
    Start();
    otherPanel->SetActive(true);
    ASSERT_TRUE(button->GetComponent<platform::Button>());
    reward->ShowPrizePanel();
    EXPECT_FALSE(prizePanel->activeSelf());
    // The refusal comes before any amount is worked out, so no prize is left waiting to be
    // claimed.
    EXPECT_EQ(reward->givedPrizeAttentionGain, 0);
    EXPECT_FALSE(reward->prizePending());
}

TEST_F(DailyRewardTest, AClaimHidesTheButtonUntilTheDayOfTheMonthChanges) {
    Start();
    OpenWithBonus(-1);
    reward->ClaimPrize();
    // Further frames on the same day give Unlocks the chance to show the button again, and it must
    // stay hidden.
    driver->RunFrames(3);
    EXPECT_FALSE(button->activeSelf());

    driver->SetClock(kSixthNoon);
    driver->RunFrames(1);
    EXPECT_TRUE(button->activeSelf());
    OpenWithBonus(-1);
    reward->ClaimPrize();

    // Nothing claimed since the 6th: the 6th of the next month looks like the day of the claim.
    driver->SetClock(kFifthOfFebruaryNoon + 86400);
    driver->RunFrames(1);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(DailyRewardTest, ClosingWithoutClaimingKeepsThePrizeForAFreshDraw) {
    save.actualCashIdleGain = 1;
    Start();
    OpenWithBonus(5);
    // Hiding the panel directly skips the claim, so neither the day nor the balances change.
    prizePanel->SetActive(false);
    EXPECT_EQ(record().dailyRewardDay, 0);
    EXPECT_EQ(record().actualAttention, 0);
    // The second opening replaces the first draw: the factor 2.0 is gone and the plain 3900 and
    // 1800 are paid.
    OpenWithBonus(-1);
    EXPECT_EQ(reward->actualGainMultipler, 1.0f);
    reward->ClaimPrize();
    EXPECT_EQ(record().actualAttention, 3900);
    EXPECT_EQ(record().actualCash, 1800);
}

TEST_F(DailyRewardTest, AClaimClosesTheOfflineGainPanelAndTheLoadingIndicator) {
    Start();
    OpenWithBonus(-1);
    idlePanel->SetActive(true);
    adLoadingIcon->SetActive(true);
    reward->ClaimPrize();
    EXPECT_FALSE(idlePanel->activeSelf());
    EXPECT_FALSE(adLoadingIcon->activeSelf());
    EXPECT_EQ(guard(), 0);
}

TEST_F(DailyRewardTest, TheRewardedOfferPaysTwiceTheListedPrizeBonusIncluded) {
    save.actualCashIdleGain = 1;
    Start();
    OpenWithBonus(3);
    // Read before the payout, because RewardFromAd sets the prize amounts back to 0. With the
    // factor 1.6 about 6240 attention and 2880 cash are listed, and twice that is paid.
    const double listedAttention = reward->listedAttention(), listedCash = reward->listedCash();
    reward->RewardFromAd();
    EXPECT_EQ(record().actualAttention, 2 * listedAttention);
    EXPECT_EQ(record().actualCash, 2 * listedCash);
    EXPECT_EQ(record().dailyRewardDay, 5);
    EXPECT_EQ(reward->givedPrizeAttentionGain, 0);
    EXPECT_EQ(reward->givedPrizeCashGain, 0);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(DailyRewardTest, APrizeIsPaidOnceHoweverItIsClaimed) {
    Start();
    OpenWithBonus(-1);
    reward->ClaimPrize();
    reward->ClaimPrize();
    reward->RewardFromAd();  // an offer that finishes after the normal claim
    // One payment of 3900 remains after three calls, since the first claim leaves nothing for the
    // later ones to pay.
    EXPECT_EQ(record().actualAttention, 3900);
}

TEST_F(DailyRewardTest, AWatchedOfferDoublesTheClaimAndAFailedOneShowsTheErrorAndPaysNothing) {
    Start();
    ScriptedAdService& client = ConnectAdClient();

    OpenWithBonus(-1);
    reward->RequestDoublePrize();
    EXPECT_TRUE(reward->loadAdInProgress);
    EXPECT_TRUE(adLoadingIcon->activeSelf());
    reward->RequestDoublePrize();  // one request at a time
    EXPECT_EQ(client.requests, 1);
    client.Finish(false);
    EXPECT_FALSE(reward->loadAdInProgress);
    EXPECT_TRUE(adErrorPanel->activeSelf());
    EXPECT_EQ(record().actualAttention, 0);
    // The failed offer leaves the prize open, so the player can still claim it or ask again.
    EXPECT_TRUE(prizePanel->activeSelf());

    adErrorPanel->SetActive(false);
    reward->RequestDoublePrize();
    client.Finish(true);
    // Twice the listed 3900. The watched offer makes the claim itself, with no call to ClaimPrize.
    EXPECT_EQ(record().actualAttention, 7800);
    EXPECT_EQ(record().dailyRewardDay, 5);
    EXPECT_FALSE(prizePanel->activeSelf());
    EXPECT_FALSE(adLoadingIcon->activeSelf());
    EXPECT_TRUE(ads->adColdDown);
}

TEST_F(DailyRewardTest, AnOfferThatEndsAtOnceLeavesNoRequestHanging) {
    Start();
    // The answer arrives inside RequestDoublePrize, before that call returns. A request that set
    // its progress flag only after asking for the ad would leave it on for good and block later
    // requests.
    ConnectAdClient().answerAtOnce = true;
    OpenWithBonus(-1);
    reward->RequestDoublePrize();
    EXPECT_FALSE(reward->loadAdInProgress);
    EXPECT_EQ(record().actualAttention, 7800);
}

TEST_F(DailyRewardTest, WithoutAnAdvertisingClientTheOfferShowsTheErrorPanel) {
    Start();
    OpenWithBonus(-1);
    reward->RequestDoublePrize();
    EXPECT_FALSE(reward->loadAdInProgress);
    EXPECT_TRUE(adErrorPanel->activeSelf());
    EXPECT_EQ(record().actualAttention, 0);
    // The error costs the player nothing: the prize is still there for a normal claim.
    EXPECT_TRUE(reward->prizePending());
}
