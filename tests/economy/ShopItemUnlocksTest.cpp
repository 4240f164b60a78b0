#include <gtest/gtest.h>

#include "economy/ShopFixture.h"

struct ShopItemUnlocksTest : ShopFixture {
    std::vector<platform::GameObject*> hidden;

    // Three hidden items that prestige reveals, one more after each of the first two resets.
    void Prepare(int32_t deletedAccounts) {
        PlayerStatsInstance saved;
        saved.deletedAccounts = deletedAccounts;
        WriteSave(SaveCodec::ToJson(saved));
        StartShop();
        hidden.clear();
        for (int i = 0; i < 3; ++i) {
            platform::GameObject& row = shopScreen->AddChild("Hidden" + std::to_string(i));
            row.SetActive(false);
            hidden.push_back(&row);
        }
        reveal->shopItems = hidden;
        reveal->prestigeTotalItemsUnlocked = {1, 2};
    }
    int Shown() const {
        int shown = 0;
        for (auto* row : hidden) shown += row->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(ShopItemUnlocksTest, OpeningTheShopRevealsTheItemsOfThePrestigeCount) {
    struct Case {
        int32_t deletedAccounts;
        int shown;
    };
    // Beyond the list the last entry holds instead of reading past it.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 2}}) {
        Prepare(c.deletedAccounts);
        shopScreen->SetActive(true);
        EXPECT_EQ(Shown(), c.shown) << c.deletedAccounts << " resets";
        driver.reset();
    }
}

TEST_F(ShopItemUnlocksTest, RevealsAgainOnEveryOpeningAndNeverHides) {
    Prepare(0);
    hidden[2]->SetActive(true);  // shown by the scene from the start
    shopScreen->SetActive(true);
    EXPECT_EQ(Shown(), 1);
    shopScreen->SetActive(false);

    record().deletedAccounts = 2;  // a reset while the shop was closed
    shopScreen->SetActive(true);
    EXPECT_TRUE(hidden[0]->activeSelf());
    EXPECT_TRUE(hidden[1]->activeSelf());
    EXPECT_TRUE(hidden[2]->activeSelf());
}

TEST_F(ShopItemUnlocksTest, ACountLargerThanTheListRevealsTheWholeList) {
    Prepare(1);
    reveal->prestigeTotalItemsUnlocked = {7};
    shopScreen->SetActive(true);
    EXPECT_EQ(Shown(), 3);
}
