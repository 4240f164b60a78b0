#pragma once

#include <cstdint>
#include <string>

#include "economy/ShopRules.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

// The shop's buy panel and the shared gain information panel.
//
// A shop item opens the panel with ShowItem, which copies its values into the fields from
// ShopClickgivedAttention to shopItemPrice and calls UpdateGivedBoosts; the panel then shows the item's
// description, a preview of what the next purchase adds, its level against the maximum, the buy amount
// and the total price. Purchases spend
// attention and raise the three gains (per click, per second, cash per second).
//
// The prices and the purchase are ShopRules; this component holds the open item and the amount, calls
// the rules and shows their results. The study factor of prices is read when the manager wakes.
class ShopManagear : public platform::Component {
  public:
    static ShopManagear* Instance;

    platform::Button* buy = nullptr;
    // The buy amount in decimal followed by "X".
    platform::Text* buyNumber = nullptr;
    // The shared detail panel for progress, prize and save messages, and its rich-text label.
    platform::Text* gainInformationInPanel = nullptr;
    platform::GameObject* gainInformationPanel = nullptr;
    // The label on the buy button: the total price, or "MAX".
    platform::Text* shopButton = nullptr;
    platform::Text* shopBuyDescription = nullptr;
    // The purchase preview.
    platform::Text* shopBuyInformations = nullptr;
    platform::GameObject* shopBuyPanel = nullptr;

    // The open item's parameters, written by ShowItem.
    double ShopClickgivedAttention = 0;  // per-level attention per click
    double ShopgivedAttentionIdle = 0;   // per-level attention per second
    double ShopgivedCashIdle = 0;        // per-level cash per second
    int32_t shopItemIndex = 0;           // into the record's shop arrays, 0..24
    int32_t shopItemMaxLevel = 0;        // the item's basic maximum level
    double shopItemPrice = 0;            // the item's base price

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the buy panel for this item: copies its values in, fills the panel and shows it.
    void ShowItem(const ShopRules::Item& item);
    // Fills the panel for the item just copied in: multiplier, description, amount, price, preview.
    void UpdateGivedBoosts();
    // The amount control: 1 → 5 → 10 → 25 → 50 → Max → 1 (anything else → 1), then the price again.
    // Max buys as many levels as the attention held pays for now (at least one is priced), up to the
    // maximum level; its count follows the attention while the panel is open. The choice is kept in the
    // settings (the save's keys are fixed), so it stays over every item, panel and start.
    void ChangeBuyNumber();
    static constexpr int32_t kBuyMax = ShopRules::kBuyMax;
    static constexpr const char* kBuyAmountSetting = "shopBuyAmount";
    // The buy button: buys the amount when the total price is affordable, reports the press to
    // analytics in every case and recomputes the price for the new level.
    void BuyUpgrade();

    // The price of one level of an item with this base price, with the study factor and the global
    // price factor in force.
    double LevelPrice(double basePrice, int64_t level) const;
    // An item's maximum level in force: its basic maximum plus the levels added by prestige.
    static int64_t MaxLevelInForce(int32_t basicMaxLevel);
    // "<color='green'>level</color> /<color='red'>maximum</color> ", as the panels show it.
    static std::string LevelOfMaxText(int64_t level, int64_t maxLevel);

    // What buying the levels the amount stands for adds, as the game then counts it: attention and cash
    // per second as the counters show them (with the boosters), attention per press (with the booster
    // and the night). Only the levels left below the maximum count, each with the multiplier it gets.
    struct Gains {
        double attentionPerSecond = 0;
        double attentionPerClick = 0;
        double cashPerSecond = 0;
    };
    Gains PurchaseGains() const;
    // The same for `levels` levels of any item, as the record is now (nothing without a record).
    static Gains GainsOf(const ShopRules::Item& item, int32_t levels);
    // A line per gain, "+ amount unit" and a new line, leaving out the gains that show as nothing.
    static std::string GainLines(const Gains& gains);

    // The amount chosen (kBuyMax for Max) and the number of levels it stands for now.
    int32_t buyAmount() const { return buyAmmount; }
    int32_t BuyCount() const;
    double totalBuyPrice() const { return totaBuyPrice; }
    double studyPriceFactor() const { return shopMultipler; }
    float gainMultiplier() const { return gainMultipler; }

  private:
    // Sets totaBuyPrice and the buy button's label, then rebuilds the preview.
    void CalculateBuyPrice();
    // Rebuilds the purchase preview; changes no gain.
    void CalculateAndUpdateBoosts();
    bool HasOpenItem() const;
    // The open item's values as the rules take them.
    ShopRules::Item OpenItem() const;
    // "5X", or "Max (17)" for the Max step.
    std::string AmountText() const;

    // buyAmmount, gainMultipler, shopMultipler and totaBuyPrice keep the spelling the game's design gives
    // them, on purpose; the accessors above read them under plain names.
    int32_t buyAmmount = 1;
    float gainMultipler = 1;     // shopProgressMultipler[shopItemIndex] + 1
    double shopMultipler = 1.0;  // the study factor of prices, read when the manager wakes
    double totaBuyPrice = 0;
    int32_t pricedCount_ = -1;  // the levels totaBuyPrice is for
    // What turns the gains of a purchase into the counters' figures besides the purchase itself: the
    // boosters, the night's factor on taps and the click bot.
    struct Factors {
        float clickBooster = 0;
        float idleBooster = 0;
        float night = 0;
        int32_t clickBot = 0;
        bool operator==(const Factors&) const = default;
    };
    static Factors PreviewFactors();
    Factors previewFactors_;  // what the preview shown was computed with
};
