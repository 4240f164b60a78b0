/*
 * Drives the shop rows through a running scene: the tests change the live record, run a frame so
 * that the rows refresh, and read the labels and button states. Opening a row hands its values to
 * the shop manager, while the details button fills the gain panel. Labels lag behind the record
 * until a frame has run, so the order of change, frame and check matters.
 */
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

TEST_F(ShopItemTest, DetailsAtLevelZeroShowNothingYet) {
    StartShop();
    Open(3);
    ASSERT_TRUE(driver->Click("ShopItem3Details"));
    EXPECT_TRUE(gainPanel->activeSelf());
    EXPECT_EQ(gainText->text,
              "+ <color='orange'>0.00</color> attention/s \n"
              "+ <color='orange'>0.00</color> attention/click \n"
              "+ <color='orange'>$0.00</color> cash/s\n "
              "<color='green'>0</color> /<color='red'>200</color> ");
}

TEST_F(ShopItemTest, DetailsEstimateLevelTimesGainTimesTheCurrentMultiplierButCashWithoutIt) {
    StartShop();
    record().shopProgress[3] = 150;
    // The multiplier is stored as the part above one: 0.15 raises the attention gains by a factor
    // of 1.15. Cash would read $86.25 if it were applied there too.
    record().shopProgressMultipler[3] = 0.15f;
    shopScreen->SetActive(true);
    ASSERT_TRUE(driver->Click("ShopItem3Details"));
    // 4 × 1.15 × 150, 2 × 1.15 × 150, and 0.5 × 150 for cash.
    EXPECT_EQ(gainText->text,
              "+ <color='orange'>690.00</color> attention/s \n"
              "+ <color='orange'>345.00</color> attention/click \n"
              "+ <color='orange'>$75.00</color> cash/s\n "
              "<color='green'>150</color> /<color='red'>200</color> ");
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
