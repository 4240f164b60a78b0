/*
 * Drives the shop through a headless driver, by button names and label texts, as a player would
 * see it. Three tests start the real scene, fill PlayerStats directly where they need attention or
 * prestige, then click and read back both the labels and the record. The content test instead
 * builds the shop alone from hand-written JSON and compares the problems it reports. The shared
 * order is to start the scene, open the panel with ShopButton, and run a frame before reading
 * labels that follow the record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "economy/ShopItem.h"
#include "economy/ShopManagear.h"
#include "platform/Driver.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "scene/ContentReader.h"
#include "scene/GameScene.h"
#include "scene/SceneContext.h"
#include "scene/ShopScreen.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "support/TestScene.h"

using namespace platform;

namespace {

// The real game scene from the shipped content, optionally over a saved record.
struct ShopScreenTest : TestGame {
    std::vector<std::string> problems;

    // A null record writes no save, so the scene starts as a new game. A given record is written
    // before the driver is created, so it is on disk by the time Load is called.
    void Start(const PlayerStatsInstance* saved = nullptr) {
        if (saved) WriteSaveRecord(*saved);
        driver = std::make_unique<Driver>(
            [this](Engine& engine) {
                problems = GameScene::Build(engine, GameScene::DefaultContentFolder());
            },
            folders);
        // Build problems end the start here, before Load is called. The message is evaluated only
        // when the assertion fails, so front() is not reached on an empty list.
        ASSERT_TRUE(problems.empty()) << problems.front();
        driver->Load();
        driver->RunFrames(2);
    }
    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
    std::vector<ShopItem*> Items() { return driver->scene().FindComponents<ShopItem>(); }
    // Counts each row's own active flag, not whether it is visible on screen, so a closed panel
    // above the rows does not change the result.
    int ShownRows() {
        int shown = 0;
        for (ShopItem* item : Items()) shown += item->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
    ScrollRect& List() { return *driver->scene().Find("ShopList")->GetComponent<ScrollRect>(); }
    // The named object must be active and carry a Text, as neither pointer is checked. A test
    // therefore has to open the panel first.
    std::string TextOf(const std::string& name) {
        return driver->FindActive(name)->GetComponent<Text>()->text;
    }
};

}  // namespace

TEST_F(ShopScreenTest, TheFeatureButtonOpensTheListAndAnItemOpensTheBuyPanel) {
    Start();
    EXPECT_EQ(driver->FindActive("ShopPanel"), nullptr);
    ASSERT_TRUE(driver->Click("ShopButton"));
    ASSERT_NE(driver->FindActive("ShopPanel"), nullptr);
    EXPECT_EQ(Items().size(), 25u);
    EXPECT_EQ(ShownRows(), 20);  // the last five come with prestige
    driver->RunFrames(1);
    EXPECT_EQ(TextOf("ShopItem0OpenLabel"), GameManagear::TranslateText("Open"));
    EXPECT_EQ(TextOf("ShopItem0Level"), "<color='green'>0</color> /<color='red'>500</color> ");
    // The list scrolls: it is longer than its area.
    EXPECT_GT(List().maxScroll(), 0);

    // Attention is set straight in the record, so that the purchase below is not limited by what a
    // new game starts with.
    record().actualAttention = 1000;
    ASSERT_TRUE(driver->Click("ShopItem0Open"));
    ASSERT_NE(driver->FindActive("ShopBuyPanel"), nullptr);
    EXPECT_EQ(TextOf("ShopBuyPanelTitle"), GameManagear::TranslateText("UI_ShopItemName0"));
    EXPECT_EQ(TextOf("ShopBuyDescription"), GameManagear::TranslateText("ShopItem0") + "\n ");
    EXPECT_EQ(TextOf("ShopBuyAmountLabel"), "1X");
    // One click moves the amount from 1X to 5X, so the single purchase below must raise
    // shopProgress[0] from 0 to 5, and the row label must follow.
    ASSERT_TRUE(driver->Click("ShopBuyAmount"));
    EXPECT_EQ(TextOf("ShopBuyAmountLabel"), "5X");
    driver->RunFrames(1);
    ASSERT_TRUE(driver->Click("ShopBuyButton"));
    EXPECT_EQ(record().shopProgress[0], 5);
    EXPECT_LT(record().actualAttention, 1000);
    driver->RunFrames(1);
    EXPECT_EQ(TextOf("ShopItem0Level"), "<color='green'>5</color> /<color='red'>500</color> ");

    ASSERT_TRUE(driver->Click("ShopItem0Details"));
    // Only the level fragment is searched for, so the rest of the details text can change without
    // breaking the test.
    EXPECT_NE(TextOf("GainInformationPanelText").find("<color='green'>5</color>"), std::string::npos);
}

TEST_F(ShopScreenTest, PrestigeRevealsRowsAtTheEndOfTheListAndTheListGrows) {
    Start();
    driver->Click("ShopButton");
    float before = List().contentHeight;
    // The panel is closed before prestige changes, so the extra rows have to appear through
    // opening it again. The height is taken beforehand, while only the first twenty rows are
    // shown.
    driver->scene().Find("ShopPanel")->SetActive(false);

    record().deletedAccounts = 2;
    driver->Click("ShopButton");
    // Two deleted accounts reveal two rows on top of the twenty: 20 + 2 = 22. The last ones shown
    // are therefore ShopItem20 and ShopItem21, and ShopItem22 stays hidden.
    EXPECT_EQ(ShownRows(), 22);
    EXPECT_NE(driver->FindActive("ShopItem20"), nullptr);
    EXPECT_NE(driver->FindActive("ShopItem21"), nullptr);
    EXPECT_EQ(driver->FindActive("ShopItem22"), nullptr);
    EXPECT_GT(List().contentHeight, before);
}

TEST_F(ShopScreenTest, ShippedItemsCoverEveryIndexWithReachableMaximaAndRisingPrices) {
    Start();
    std::vector<ShopItem*> items = Items();
    // The scene may return the items in another order. After sorting, position and itemIndex must
    // agree, so a gap or a duplicate shows up: indexes 0, 1, 1, 3 would fail at position 2.
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->itemIndex < b->itemIndex; });
    ASSERT_EQ(items.size(), 25u);
    // Total gains with every item at its maximum level. An item giving 2 per click with 500 levels
    // would add 1000 to the click total.
    double click = 0, idle = 0, cash = 0;
    for (int i = 0; i < 25; ++i) {
        ShopItem& item = *items[i];
        EXPECT_EQ(item.itemIndex, i);
        if (i > 0) {
            // Prices must rise strictly from one index to the next. The first item has no
            // predecessor to compare with.
            EXPECT_GT(item.BuyCost, items[i - 1]->BuyCost) << "item " << i;
        }
        // A sum above 0 means at least one of the three gains is positive, so no item can be
        // bought for nothing in return.
        EXPECT_GT(item.givedAttentionClickGain + item.givedAttentionIdleGain + item.givedCashIdleGain, 0)
            << i;
        // Items 20 to 24 appear only with prestige, so they are left out of the totals that must
        // be reachable before it.
        if (i < 20) {
            click += item.givedAttentionClickGain * item.maxLevel;
            idle += item.givedAttentionIdleGain * item.maxLevel;
            cash += item.givedCashIdleGain * item.maxLevel;
        }
        for (const char* language : {"en", "pl"}) {
            driver->engine().localization().SetLanguage(language);
            EXPECT_FALSE(GameManagear::TranslateText("ShopItem" + std::to_string(i)).empty())
                << language << i;
            EXPECT_FALSE(GameManagear::TranslateText("UI_ShopItemName" + std::to_string(i)).empty())
                << language << i;
        }
    }
    // The quests, the Husars achievement and the prestige tip need these levels.
    EXPECT_GE(items[0]->maxLevel, 500);
    EXPECT_GE(items[4]->maxLevel, 200);
    EXPECT_GE(items[5]->maxLevel, 400);
    // The first level costs less than a minute of clicking at one press a second.
    EXPECT_LE(items[0]->BuyCost * 1.0499999523162842, 60);
    // The faces' highest gain thresholds can be reached before any prestige.
    EXPECT_GE(click, 1000);
    EXPECT_GE(idle, 10000);
    EXPECT_GE(cash, 100);
}

TEST(ShopScreenContent, BadItemValuesAreNamedWithTheirObjectAndField) {
    Driver driver;
    ContentReader content;
    content.LoadText(R"({
        "ShopItem0": {"ShopItem": {"itemIndex": 0, "BuyCost": -5, "givedAttentionClickGain": 1,
                                   "givedAttentionIdleGain": 0, "givedCashIdleGain": 0, "maxLevel": 10}},
        "ShopItem1": {"ShopItem": {"itemIndex": 0, "BuyCost": 50, "givedAttentionClickGain": 1,
                                   "givedAttentionIdleGain": 0, "givedCashIdleGain": 0, "maxLevel": 0}},
        "ShopItem2": {"ShopItem": {"itemIndex": 30, "BuyCost": 50, "givedAttentionClickGain": 1,
                                   "givedAttentionIdleGain": 0, "givedCashIdleGain": 0, "maxLevel": 10}},
        "ShopPanel": {"ShopItemUnlocks": {"prestigeTotalItemsUnlocked": [1, 3], "shopItems": ["ShopItem9"]}}
    })",
                     "scene.json");
    Scene& scene = driver.scene();
    GameObject& game = scene.CreateObject("Game");
    game.AddComponent<ShopManagear>();
    GameObject& world = scene.CreateObject("World");
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& bar = canvas.AddChild("FeatureBar");
    // The bar is made by hand here because no full scene is built. The shop is given it through
    // the context.
    bar.transform.size = {1800, 150};
    SceneContext context{driver.engine(), content, game, world, canvas, bar, {}};
    ShopScreen::Build(context);

    // Each entry answers one bad value above. In the unlocks, entry 0 reveals 1 item, which fits
    // the single listed name, while entry 1 asks for 3. The unknown name ShopItem9 is reported
    // separately and still counts as listed.
    std::vector<std::string> expected = {
        "scene.json: ShopItem0.ShopItem.BuyCost: must be above 0",
        "scene.json: ShopItem1.ShopItem.maxLevel: 0 is below the least allowed value 1",
        "scene.json: ShopItem1.ShopItem.itemIndex: index 0 is already used by another item",
        "scene.json: ShopItem2.ShopItem.itemIndex: index 30 is outside 0..24",
        "scene.json: ShopPanel.ShopItemUnlocks.shopItems: no shop item named ShopItem9",
        "scene.json: ShopPanel.ShopItemUnlocks.prestigeTotalItemsUnlocked: entry 1 reveals 3 items; it must "
        "be 0 to the 1 listed in shopItems",
    };
    for (const std::string& want : expected) {
        // rfind at position 0 matches only a beginning, so a reported problem may carry more text
        // after the expected part. The order of the problems does not matter.
        bool found = std::any_of(content.problems().begin(), content.problems().end(),
                                 [&](const std::string& p) { return p.rfind(want, 0) == 0; });
        EXPECT_TRUE(found) << want;
    }
    // Equal counts catch additional reports, such as a valid field being rejected, which the
    // search above would miss.
    EXPECT_EQ(content.problems().size(), expected.size());
}
