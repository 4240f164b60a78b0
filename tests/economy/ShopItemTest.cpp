#include <gtest/gtest.h>

#include "economy/ShopFixture.h"

using ShopItemTest = ShopFixture;

TEST_F(ShopItemTest, OpenCopiesTheItemIntoTheShopManagerAndShowsTheBuyPanel) {
    StartShop();
    Open(5);
    EXPECT_TRUE(buyPanel->activeSelf());
    EXPECT_EQ(shop->shopItemIndex, 5);
    // The manager receives the base price; the label below shows the price of the next level,
    // about 5 percent higher.
    EXPECT_EQ(shop->shopItemPrice, 2500);
    EXPECT_EQ(shop->shopItemMaxLevel, 400);
    EXPECT_EQ(shop->ShopClickgivedAttention, 0);
    EXPECT_EQ(shop->ShopgivedAttentionIdle, 30);
    EXPECT_EQ(shop->ShopgivedCashIdle, 1);
    EXPECT_EQ(shop->shopBuyDescription->text, "Cats.\n ");
    EXPECT_EQ(PriceLabel(), "2.62K");  // 2624.99988...: with 1.05 exactly it would round to 2.63K
}

TEST_F(ShopItemTest, OpenButtonSaysOpenBelowTheMaximumAndMaxAtIt) {
    // Must come before StartShop, which builds the rows from this list. The lower maximum of 100
    // is the level set further down.
    itemValues = {{3, 100, 2, 4, 0.5, 100}};
    StartShop();
    shopScreen->SetActive(true);
    ShopItem& item = Item(3);
    driver->RunFrames(1);
    EXPECT_TRUE(item.open->interactable);
    EXPECT_EQ(item.buttonInformation->text, "Open");
    // Level 0 costs 105: the button looks disabled until the attention pays for it, and still opens.
    EXPECT_LT(item.openLook->color.a, 1);
    // The exact price is a hair under 105 because the factor is single precision, so 104.99 is too
    // little and 105 is enough.
    record().actualAttention = 104.99;
    driver->RunFrames(1);
    EXPECT_LT(item.openLook->color.a, 1);
    record().actualAttention = 105;
    driver->RunFrames(1);
    EXPECT_EQ(item.openLook->color.a, 1);
    record().actualAttention = 0;
    driver->RunFrames(1);
    EXPECT_TRUE(driver->Click("ShopItem3Open"));

    record().shopProgress[3] = 100;
    driver->RunFrames(1);
    EXPECT_FALSE(item.open->interactable);
    EXPECT_EQ(item.buttonInformation->text, "MAX");
    EXPECT_FALSE(driver->Click("ShopItem3Open"));

    // The first prestige adds 50 levels to every maximum and clears the levels.
    record().givedMaxUpgradeLevels = 50;
    // The maximum is now 100 + 50 = 150, so the row opens again at level 0.
    record().shopProgress[3] = 0;
    driver->RunFrames(1);
    EXPECT_TRUE(item.open->interactable);
    EXPECT_EQ(item.buttonInformation->text, "Open");
    item.OpenGainInformationPanel();
    EXPECT_NE(gainText->text.find("<color='green'>0</color> /<color='red'>150</color> "), std::string::npos)
        << gainText->text;
}

// The details tell what the next level adds to the counters (with the boosters, as the buy panel's
// preview does), so an item says what it does before its first purchase; then what the levels bought
// bring, level × per-level gain × the item's multiplier (cash without it); then the level.
TEST_F(ShopItemTest, DetailsTellWhatTheNextLevelAddsAndWhatTheLevelsBoughtBring) {
    auto plus = [](const std::string& amount, const std::string& unit) {
        return "<color='lime'><b>+</b></color> <color='orange'>" + amount + "</color> " + unit + "\n";
    };
    auto soFar = [](const std::string& amount, const std::string& unit, const std::string& ending) {
        return "+ <color='orange'>" + amount + "</color> " + unit + ending;
    };
    struct Case {
        const char* what;
        int32_t item, level;
        float multiplier, clickBooster, idleBooster;
        std::string text;
    };
    const Case cases[] = {
        {"before the first purchase", 3, 0, 0, 1, 1,
         "<b>Ring light</b>\nNext level:\n" + plus("4.00", "attention/s") + plus("2.00", "attention/click") +
             plus("$0.50", "cash/s") + "<color='green'>0</color> /<color='red'>200</color> "},
        // The next level: 4 × 1.15 × 3, 2 × 1.15 × 2 and 0.5 × 1.15, as a purchase credits them. So far:
        // 4 × 1.15 × 150, 2 × 1.15 × 150 and 0.5 × 150.
        {"with boosters and a multiplier", 3, 150, 0.15f, 2, 3,
         "<b>Ring light</b>\nNext level:\n" + plus("13.80", "attention/s") + plus("4.60", "attention/click") +
             plus("$0.57", "cash/s") + "So far:\n" + soFar("690.00", "attention/s", " \n") +
             soFar("345.00", "attention/click", " \n") + soFar("$75.00", "cash/s", "\n ") +
             "<color='green'>150</color> /<color='red'>200</color> "},
        {"at the maximum, nothing comes next", 3, 200, 0.15f, 1, 1,
         "<b>Ring light</b>\nSo far:\n" + soFar("920.00", "attention/s", " \n") +
             soFar("460.00", "attention/click", " \n") + soFar("$100.00", "cash/s", "\n ") +
             "<color='green'>200</color> /<color='red'>200</color> "},
        // Item 0 has no name in this table: no heading.
        {"an item that gives one gain leaves the others out", 0, 10, 0, 1, 1,
         "Next level:\n" + plus("1.00", "attention/click") + "So far:\n" +
             soFar("10.00", "attention/click", " \n") +
             "<color='green'>10</color> /<color='red'>500</color> "},
    };
    StartShop();
    shopScreen->SetActive(true);
    for (const Case& c : cases) {
        record().shopProgress[c.item] = c.level;
        record().shopProgressMultipler[c.item] = c.multiplier;
        record().clickAttentionBooster = c.clickBooster;
        record().idleAttentionBooster = c.idleBooster;
        ASSERT_TRUE(driver->Click("ShopItem" + std::to_string(c.item) + "Details")) << c.what;
        EXPECT_TRUE(gainPanel->activeSelf()) << c.what;
        EXPECT_EQ(gainText->text, c.text) << c.what;
        gainPanel->SetActive(false);
    }
}

TEST_F(ShopItemTest, RowShowsTheLevelAndTheNextPriceAndNoPriceAtTheMaximum) {
    StartShop();
    shopScreen->SetActive(true);
    ShopItem& item = Item(3);
    driver->RunFrames(1);
    EXPECT_EQ(item.levelInformation->text, "<color='green'>0</color> /<color='red'>200</color> ");
    EXPECT_EQ(item.priceInformation->text, "105.00");

    // Enough for exactly one level; without it the buy button stays disabled and PressBuy fails.
    record().actualAttention = 105;
    Open(3);
    PressBuy();
    driver->RunFrames(1);
    EXPECT_EQ(item.levelInformation->text, "<color='green'>1</color> /<color='red'>200</color> ");

    // At level 15 the price is 100 * 1.05 * 2 = 210 before the price factor of 2, against 105 at
    // level 0.
    record().shopProgress[3] = 15;
    record().shopPriceMultipler = 2;
    driver->RunFrames(1);
    EXPECT_EQ(item.priceInformation->text, "420.00");  // step 2, doubled by the price factor

    // At the maximum there is no next level, so a text replaces the price while the level line
    // stays.
    record().shopProgress[3] = 200;
    driver->RunFrames(1);
    EXPECT_EQ(item.priceInformation->text, "Maxed out");
    EXPECT_EQ(item.levelInformation->text, "<color='green'>200</color> /<color='red'>200</color> ");
}
