#include <gtest/gtest.h>

#include <cmath>

#include "economy/ClickRules.h"
#include "economy/ShopFixture.h"
#include "state/TickRules.h"

using ShopManagearTest = ShopFixture;

// Item 3 of the fixture: base price 100, maximum 200, gains 2 per click, 4 per second, 0.5 cash. The
// price curve itself is ShopRulesTest's table; here the panel shows what the rules price for the level
// and the amount chosen.
TEST_F(ShopManagearTest, ThePanelPricesTheOpenItemsLevelForTheAmountChosen) {
    struct Case {
        int32_t level;
        int32_t amount;
        double price;
    };
    const Case cases[] = {
        {0, 1, 104.99999523162842},
        {13, 5, 839.9999618530273},
        {197, 10, 4409.999799728394},
        {200, 50, 0},
    };
    StartShop();
    for (const Case& c : cases) {
        record().shopProgress[3] = c.level;
        Open(3);
        SetAmount(c.amount);
        EXPECT_EQ(shop->totalBuyPrice(), c.price) << "level " << c.level << " amount " << c.amount;
        EXPECT_EQ(PriceLabel(), GameManagear::FormatNumber(c.price, true));
    }
}

TEST_F(ShopManagearTest, DiscountAndPrestigePriceFactorMultiplyEveryLevel) {
    PlayerStatsInstance saved;
    saved.studyProgress[5] = 4;
    saved.shopPriceMultipler = 1.2f;
    saved.shopProgress[3] = 13;
    StartWithRecord(saved);
    Open(3);
    SetAmount(5);
    // 0.8999999761581421 × (100 × 1.0499999523162842 × step) × 1.2000000476837158, summed per level.
    EXPECT_EQ(shop->totalBuyPrice(), 907.1999708175645);

    // A study level bought now lowers prices only from the next start.
    record().studyProgress[5] = 9;
    Open(3);
    EXPECT_EQ(shop->totalBuyPrice(), 907.1999708175645);
}

TEST_F(ShopManagearTest, AmountCyclesThroughOneFiveTenTwentyFiveFiftyAndMax) {
    StartShop();
    record().actualAttention = 105;
    Open(3);
    EXPECT_EQ(shop->buyNumber->text, "1X");
    for (const char* expected : {"5X", "10X", "25X", "50X", "Max (1)", "1X", "5X"}) {
        driver->Click("Amount");
        EXPECT_EQ(shop->buyNumber->text, expected);
    }
    // The amount carries over to the next item opened.
    Open(0);
    EXPECT_EQ(shop->buyAmount(), 5);
    EXPECT_EQ(shop->buyNumber->text, "5X");
    EXPECT_EQ(shop->totalBuyPrice(), 78.74999642372131);  // 5 × 15 × 1.0499999523162842
}

TEST_F(ShopManagearTest, TheAmountChosenIsTheOneTheNextStartOpensWith) {
    StartShop();
    record().actualAttention = 1e6;
    Open(3);
    SetAmount(25);
    driver.reset();

    StartShop();
    record().actualAttention = 1e6;
    Open(0);
    EXPECT_EQ(shop->buyNumber->text, "25X");
    PressBuy();
    EXPECT_EQ(record().shopProgress[0], 25);
    SetAmount(ShopManagear::kBuyMax);
    driver.reset();

    StartShop();
    Open(0);
    EXPECT_EQ(shop->buyAmount(), ShopManagear::kBuyMax);
    EXPECT_EQ(shop->buyNumber->text, "Max (1)");
}

TEST_F(ShopManagearTest, AKeptAmountTheControlDoesNotKnowIsOne) {
    for (int32_t kept : {7, -1, 1000}) {
        StartShop();
        driver->engine().settings().SetInt(ShopManagear::kBuyAmountSetting, kept);
        driver.reset();
        StartShop();
        Open(3);
        EXPECT_EQ(shop->buyNumber->text, "1X") << kept;
        driver.reset();
    }
}

TEST_F(ShopManagearTest, MaxBuysWhatTheAttentionPaysForAtTheSteppedPricesUpToTheMaximum) {
    struct Case {
        int32_t level;
        double attention;
        int32_t bought;
    };
    // Item 3: base 100, maximum 200; level L costs 100 × 1.0499999523162842 × (L / 15 + 1). What Max
    // counts is ShopRulesTest's table; here the label, the price and the press follow it.
    const double p1 = 100 * 1.0499999523162842, p2 = 2 * p1;
    const Case cases[] = {
        {0, 0, 0},                 // nothing affordable: one level is priced, none bought
        {13, p1 * 2 + p2 * 3, 5},  // levels 13, 14 at step 1, then 15..17 at step 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        StartShop();
        record().shopProgress[3] = c.level;
        record().actualAttention = c.attention;
        Open(3);
        SetAmount(ShopManagear::kBuyMax);
        EXPECT_EQ(shop->buyNumber->text, "Max (" + std::to_string(std::max(1, c.bought)) + ")");
        double expected = 0;
        for (int32_t k = 0; k < std::max(1, c.bought); ++k) expected += shop->LevelPrice(100, c.level + k);
        if (c.level + 1 > 200) expected = 0;
        EXPECT_NEAR(shop->totalBuyPrice(), expected, 1e-6);
        driver->RunFrames(1);
        driver->Click("Buy");
        EXPECT_EQ(record().shopProgress[3], c.level + c.bought);
        EXPECT_NEAR(record().actualAttention, c.bought ? c.attention - expected : c.attention, 1e-6);
        driver.reset();
    }
}

TEST_F(ShopManagearTest, MaxFollowsTheAttentionWhileThePanelIsOpen) {
    StartShop();
    Open(3);
    SetAmount(ShopManagear::kBuyMax);
    EXPECT_EQ(shop->buyNumber->text, "Max (1)");
    record().actualAttention = 400;  // three levels of 105
    driver->RunFrames(1);
    EXPECT_EQ(shop->buyNumber->text, "Max (3)");
    EXPECT_NEAR(shop->totalBuyPrice(), 3 * 100 * 1.0499999523162842, 1e-9);
}

TEST_F(ShopManagearTest, BuyingWithExactlyEnoughAttentionLeavesNothing) {
    StartShop();
    record().shopProgress[3] = 13;
    Open(3);
    SetAmount(5);
    record().actualAttention = 839.9999618530273;
    driver->RunFrames(1);
    EXPECT_TRUE(buyButton->interactable);
    PressBuy();

    EXPECT_EQ(record().actualAttention, 0);
    EXPECT_EQ(record().shopProgress[3], 18);
    EXPECT_EQ(record().actualAttentionClickGain, 11.0);  // 1 to start with + 5 × 2
    EXPECT_EQ(record().actualAttenionIdleGain, 20.0);
    EXPECT_EQ(record().actualCashIdleGain, 2.5);
    EXPECT_EQ(record().shopGivedAttentionClickGain[3], 10.0);
    EXPECT_EQ(record().shopGivedAttentionIdleGain[3], 20.0);
    EXPECT_EQ(record().shopGivedCashIdleGain[3], 2.5);
    // The price is recomputed for levels 18 to 22, all at step 2.
    EXPECT_EQ(shop->totalBuyPrice(), 1049.9999523162842);
    driver->RunFrames(1);
    EXPECT_FALSE(buyButton->interactable);
}

TEST_F(ShopManagearTest, TooLittleAttentionBuysNothing) {
    StartShop();
    Open(3);
    const double justBelow = std::nextafter(104.99999523162842, 0.0);
    record().actualAttention = justBelow;
    driver->RunFrames(1);
    EXPECT_FALSE(buyButton->interactable);
    shop->BuyUpgrade();  // as a press would, were the button not guarding it
    EXPECT_EQ(record().actualAttention, justBelow);
    EXPECT_EQ(record().shopProgress[3], 0);
    EXPECT_EQ(record().actualAttentionClickGain, 1.0);
    EXPECT_EQ(shop->totalBuyPrice(), 104.99999523162842);
}

TEST_F(ShopManagearTest, TheUnitReachingLevelHundredKeepsTheOldMultiplierAndRaisesItByPointFifteen) {
    StartShop();
    record().shopProgress[3] = 98;
    record().actualAttention = 1e9;
    Open(3);
    SetAmount(5);
    PressBuy();
    // Levels 99 and 100 at ×1, then 101, 102, 103 at ×(0.15f + 1) = ×1.149999976158142.
    EXPECT_EQ(record().shopProgress[3], 103);
    EXPECT_EQ(record().shopProgressMultipler[3], 0.15f);
    EXPECT_EQ(record().actualAttentionClickGain, 11.899999856948853);
    EXPECT_EQ(record().actualAttenionIdleGain, 21.799999713897705);
    EXPECT_EQ(record().actualCashIdleGain, 2.724999964237213);
    EXPECT_EQ(record().shopGivedAttentionClickGain[3], 10.899999856948853);

    // Reopened, the preview shows the raised multiplier on every gain, cash included.
    Open(3);
    EXPECT_EQ(shop->gainMultiplier(), 1.15f);
    EXPECT_NE(Preview().find("<color='orange'>23.00</color> attention/s"), std::string::npos) << Preview();
    EXPECT_NE(Preview().find("<color='orange'>11.50</color> attention/click"), std::string::npos)
        << Preview();
    EXPECT_NE(Preview().find("<color='orange'>$2.87</color> cash/s"), std::string::npos) << Preview();
}

TEST_F(ShopManagearTest, NearTheMaximumOnlyTheRemainingLevelsAreBoughtPaidAndPreviewed) {
    StartShop();
    record().shopProgress[3] = 197;
    record().actualAttention = 5000;
    Open(3);
    SetAmount(10);
    EXPECT_EQ(shop->totalBuyPrice(), 4409.999799728394);
    EXPECT_EQ(Preview(),
              "<color='lime'><b>+</b></color> <color='orange'>12.00</color> attention/s\n"
              "<color='lime'><b>+</b></color> <color='orange'>6.00</color> attention/click\n"
              "<color='lime'><b>+</b></color> <color='orange'>$1.50</color> cash/s\n"
              "Level <color='green'>197</color> /<color='red'>200</color> ");
    PressBuy();
    EXPECT_EQ(record().shopProgress[3], 200);
    EXPECT_EQ(record().actualAttention, 5000 - 4409.999799728394);
    EXPECT_EQ(record().actualAttentionClickGain, 7.0);
    EXPECT_EQ(record().shopGivedAttentionIdleGain[3], 12.0);
}

TEST_F(ShopManagearTest, AtTheMaximumThePriceIsZeroTheLabelSaysMaxAndTheButtonIsOff) {
    StartShop();
    record().shopProgress[3] = 200;
    record().actualAttention = 1e6;
    Open(3);
    EXPECT_EQ(shop->totalBuyPrice(), 0);
    driver->RunFrames(1);
    EXPECT_EQ(PriceLabel(), "MAX");
    EXPECT_FALSE(buyButton->interactable);
    shop->BuyUpgrade();
    EXPECT_EQ(record().actualAttention, 1e6);
    EXPECT_EQ(record().shopProgress[3], 200);

    // Prestige adds levels to every maximum: the item can be bought again.
    record().givedMaxUpgradeLevels = 50;
    driver->RunFrames(1);  // the item's open button comes back on
    Open(3);
    driver->RunFrames(1);
    EXPECT_TRUE(buyButton->interactable);
    EXPECT_EQ(PriceLabel(), "1.47K");  // level 200 is at step 14
}

TEST_F(ShopManagearTest, TheButtonFollowsTheAttentionEveryFrame) {
    StartShop();
    Open(0);
    record().actualAttention = 15;
    driver->RunFrames(1);
    EXPECT_FALSE(buyButton->interactable);
    record().actualAttention = 16;
    driver->RunFrames(1);
    EXPECT_TRUE(buyButton->interactable);
}

TEST_F(ShopManagearTest, PanelShowsTheDescriptionAndThePreviewForTheOpenedItem) {
    StartShop();
    Open(3);
    EXPECT_TRUE(buyPanel->activeSelf());
    EXPECT_EQ(shop->shopBuyDescription->text, "A ring light.\n ");
    EXPECT_EQ(Preview(),
              "<color='lime'><b>+</b></color> <color='orange'>4.00</color> attention/s\n"
              "<color='lime'><b>+</b></color> <color='orange'>2.00</color> attention/click\n"
              "<color='lime'><b>+</b></color> <color='orange'>$0.50</color> cash/s\n"
              "Level <color='green'>0</color> /<color='red'>200</color> ");
    EXPECT_EQ(PriceLabel(), "105.00");
}

// Item 0 gives only attention per click, item 5 attention and cash per second: a gain an item does
// not give has no line, nor one too small to show, and at the maximum only the level is left.
TEST_F(ShopManagearTest, ThePreviewListsOnlyTheGainsTheItemGivesAndTheLevelOnItsOwnLine) {
    StartShop();
    Item(0).givedCashIdleGain = 0.001;  // "$0.00"
    Open(0);
    EXPECT_EQ(Preview(),
              "<color='lime'><b>+</b></color> <color='orange'>1.00</color> attention/click\n"
              "Level <color='green'>0</color> /<color='red'>500</color> ");
    Open(5);
    EXPECT_EQ(Preview(),
              "<color='lime'><b>+</b></color> <color='orange'>30.00</color> attention/s\n"
              "<color='lime'><b>+</b></color> <color='orange'>$1.00</color> cash/s\n"
              "Level <color='green'>0</color> /<color='red'>400</color> ");
    record().shopProgress[5] = 400;
    Open(5);
    EXPECT_EQ(Preview(), "Level <color='green'>400</color> /<color='red'>400</color> ");
}

// The preview is what the counters then show: for each amount, with boosters in force, the previewed
// gains equal the change of attention per second, cash per second and attention per press that the
// purchase makes, near the maximum and across a multiplier step too.
TEST_F(ShopManagearTest, ThePreviewedGainIsWhatThePurchaseAddsToTheCounters) {
    struct Case {
        const char* what;
        int32_t level;
        int32_t study9;  // the click bot: clicks count per second, both boosters add, ×1.5
    };
    const Case cases[] = {
        {"from level 0", 0, 0},
        {"across level 100", 96, 0},
        {"near the maximum", 195, 0},
        {"with the click bot", 40, 1},
    };
    for (const Case& c : cases) {
        for (int32_t amount : {1, 5, 10, 25, 50, ShopManagear::kBuyMax}) {
            SCOPED_TRACE(std::string(c.what) + ", amount " + std::to_string(amount));
            PlayerStatsInstance saved;
            saved.idleAttentionBooster = 1.6f;
            saved.clickAttentionBooster = 1.3f;
            saved.nightClickMultipler = 1.5f;
            saved.actualAttenionIdleGain = 250;
            saved.actualCashIdleGain = 3;
            saved.shopProgress[3] = c.level;
            saved.shopProgressMultipler[3] = c.level >= 100 ? 0.15f : 0;
            saved.studyProgress[9] = c.study9;
            saved.actualAttention = 1e5;
            StartWithRecord(saved);
            Open(3);
            SetAmount(amount);
            const ShopManagear::Gains previewed = shop->PurchaseGains();
            // The panel says so in the counters' own number form.
            EXPECT_NE(Preview().find(GameManagear::FormatNumber(previewed.attentionPerSecond, true)),
                      std::string::npos)
                << Preview();
            const PlayerStatsInstance before = record();
            PressBuy();
            ASSERT_GT(record().shopProgress[3], c.level);
            EXPECT_EQ(previewed.attentionPerSecond,
                      TickRules::AttentionPerSecond(record()) - TickRules::AttentionPerSecond(before));
            EXPECT_EQ(previewed.cashPerSecond,
                      TickRules::CashPerSecond(record()) - TickRules::CashPerSecond(before));
            EXPECT_EQ(previewed.attentionPerClick,
                      ClickRules::AttentionPerClick(record()) - ClickRules::AttentionPerClick(before));
            driver.reset();
        }
    }
}

TEST_F(ShopManagearTest, ThePreviewFollowsABoosterThatChangesUnderTheOpenPanel) {
    StartShop();
    Open(5);  // 30 attention a second a level
    EXPECT_NE(Preview().find("<color='orange'>30.00</color> attention/s"), std::string::npos) << Preview();
    record().idleAttentionBooster = 2.5f;
    driver->RunFrames(1);
    EXPECT_NE(Preview().find("<color='orange'>75.00</color> attention/s"), std::string::npos) << Preview();
}

TEST_F(ShopManagearTest, BuyingChargesThePriceOfTheRecordAsItIsNow) {
    StartShop();
    Open(3);  // priced at level 0
    // The record changes under the open panel (a text import, say): the purchase pays for what it
    // gives, never the old price.
    record().shopProgress[3] = 15;
    record().actualAttention = 209.99999046325684;
    PressBuy();
    EXPECT_EQ(record().shopProgress[3], 16);
    EXPECT_EQ(record().actualAttention, 0);
}

TEST_F(ShopManagearTest, ItemIndexOutsideTheRecordDoesNothing) {
    StartShop();
    record().actualAttention = 1000;
    shop->ShowItem({25, 1});
    shop->BuyUpgrade();
    driver->RunFrames(1);
    EXPECT_EQ(record().actualAttention, 1000);
    EXPECT_EQ(shop->totalBuyPrice(), 0);
}

TEST_F(ShopManagearTest, BuyingWorksWithoutAnAnalyticsComponent) {
    StartShop();
    ASSERT_NE(AnalitycsManagear::Instance, nullptr);
    AnalitycsManagear* analytics = AnalitycsManagear::Instance;
    AnalitycsManagear::Instance = nullptr;  // as in a scene without one
    record().actualAttention = 105;
    Open(3);
    PressBuy();
    AnalitycsManagear::Instance = analytics;
    EXPECT_EQ(record().shopProgress[3], 1);
}
