#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/ShopItem.h"
#include "economy/ShopItemUnlocks.h"
#include "economy/ShopJoke.h"
#include "economy/ShopManagear.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scene/ShopScreen.h"
#include "services/AnalitycsManagear.h"
#include "state/SaveCodec.h"
#include "state/StateFixture.h"

// The state scene plus the shop: a buy panel with its amount and buy buttons, a shop screen (hidden)
// holding the items, the prestige reveal and the Friday joke, and the information panel for the joke.
struct ShopFixture : StateFixture {
    struct ItemValues {
        int32_t itemIndex;
        double BuyCost;
        double click, idle, cash;
        int32_t maxLevel;
    };
    // Item 3 is the one most tests open: base price 100, per-level gains 2 click, 4 idle, 0.5 cash.
    std::vector<ItemValues> itemValues = {
        {0, 15, 1, 0, 0, 500}, {3, 100, 2, 4, 0.5, 200}, {5, 2500, 0, 30, 1, 400}};

    ShopManagear* shop = nullptr;
    std::vector<ShopItem*> items;
    platform::Button* buyButton = nullptr;
    platform::GameObject* buyPanel = nullptr;
    platform::GameObject* shopScreen = nullptr;
    ShopItemUnlocks* reveal = nullptr;
    platform::GameObject* informationPanel = nullptr;
    platform::Text* informationText = nullptr;

    // Starts the game with this record already saved (read before the shop manager wakes).
    void StartWithRecord(const PlayerStatsInstance& saved, int64_t unixNow = 1767225600) {
        WriteSave(SaveCodec::ToJson(saved));
        StartShop(unixNow);
    }

    void StartShop(int64_t unixNow = 1767225600) {
        items.clear();
        Launch(
            [&](platform::Engine& engine) {
                engine.localization().LoadTable("en", R"json({"UsersNames":"a","LennyFaces":"b",
                    "ShopItem0":"A bell.","ShopItem3":"A ring light.","ShopItem5":"Cats.","Open":"Open",
                    "IdleAttentionGain":"attention/s","ClickAttentionGain":"attention/click",
                    "IdleCashGain":"cash/s","ShopJoke":"Friday sale!","UI_BuyMax":"Max ({0})",
                    "UI_ShopMaxed":"Maxed out","UI_Level":"Level",
                    "UI_ShopNextLevel":"Next level:","UI_ShopSoFar":"So far:","UI_ShopItemName3":"Ring light"})json");
                engine.localization().SetLanguage("en");
                StateFixture::Build(engine);
                BuildShop(engine);
            },
            unixNow);
    }

    void BuildShop(platform::Engine& engine) {
        using namespace platform;
        GameObject& root = *engine.scene().Find("Game");
        root.AddComponent<AnalitycsManagear>();
        shop = root.GetComponent<ShopManagear>();

        // A plain panel, not counted by the panel guard.
        std::tie(informationPanel, informationText) =
            TestScene::AddInformationPanel(root, *root.GetComponent<Unlocks>(), /*guarded=*/false);

        buyPanel = &root.AddChild("ShopBuyPanel");
        buyPanel->SetActive(false);
        buyPanel->AddComponent<GuiHandle>();
        shop->shopBuyPanel = buyPanel;
        shop->shopBuyDescription = &buyPanel->AddChild("Description").AddComponent<Text>();
        shop->shopBuyInformations = &buyPanel->AddChild("Preview").AddComponent<Text>();
        GameObject& amount = buyPanel->AddChild("Amount");
        shop->buyNumber = &amount.AddComponent<Text>();
        amount.AddComponent<Button>().AddListener([this] { shop->ChangeBuyNumber(); });
        GameObject& buy = buyPanel->AddChild("Buy");
        shop->shopButton = &buy.AddComponent<Text>();
        buyButton = &buy.AddComponent<Button>();
        buyButton->AddListener([this] { shop->BuyUpgrade(); });
        shop->buy = buyButton;

        shopScreen = &root.AddChild("ShopScreen");
        shopScreen->SetActive(false);
        reveal = &shopScreen->AddComponent<ShopItemUnlocks>();
        shopScreen->AddComponent<ShopJoke>();
        for (const ItemValues& v : itemValues) {
            std::string name = "ShopItem" + std::to_string(v.itemIndex);
            GameObject& row = shopScreen->AddChild(name);
            ShopItem& item = row.AddComponent<ShopItem>();
            item.itemIndex = v.itemIndex;
            item.BuyCost = v.BuyCost;
            item.givedAttentionClickGain = v.click;
            item.givedAttentionIdleGain = v.idle;
            item.givedCashIdleGain = v.cash;
            item.maxLevel = v.maxLevel;
            ShopScreen::BuildRow(item);
            items.push_back(&item);
        }
    }

    ShopItem& Item(int32_t itemIndex) {
        for (ShopItem* item : items)
            if (item->itemIndex == itemIndex) return *item;
        throw std::out_of_range("no shop item " + std::to_string(itemIndex));
    }
    // Opens the shop screen and the item's buy panel, as the player does.
    void Open(int32_t itemIndex) {
        shopScreen->SetActive(true);
        ASSERT_TRUE(driver->Click("ShopItem" + std::to_string(itemIndex) + "Open"));
    }
    // Presses the amount control until the amount is reached.
    void SetAmount(int32_t amount) {
        for (int i = 0; i < 6 && shop->buyAmount() != amount; ++i) driver->Click("Amount");
        ASSERT_EQ(shop->buyAmount(), amount);
    }
    // Presses buy after a frame has set the button's state, as the player would see it.
    void PressBuy() {
        driver->RunFrames(1);
        ASSERT_TRUE(driver->Click("Buy")) << "the buy button is not interactable";
    }
    std::string PriceLabel() const { return shop->shopButton->text; }
    std::string Preview() const { return shop->shopBuyInformations->text; }
};
