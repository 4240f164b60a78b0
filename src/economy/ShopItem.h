#pragma once

#include <cstdint>

#include "economy/ShopRules.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Text.h"

// One upgrade in the shop list. Its price and per-level gains are scene values; its level lives in the
// record (shopProgress[itemIndex]). The open button hands the values to the shop manager and shows the
// buy panel; the detail control shows the item's contribution so far in the gain information panel.
class ShopItem : public platform::Component {
  public:
    // Label of the open button: the text of "Open", or "MAX" at the maximum level.
    platform::Text* buttonInformation = nullptr;
    double BuyCost = 0;                  // base price
    double givedAttentionClickGain = 0;  // attention per click added by one level
    double givedAttentionIdleGain = 0;   // attention per second added by one level
    double givedCashIdleGain = 0;        // cash per second added by one level
    int32_t itemIndex = 0;               // into the record's shop arrays, 0..24
    int32_t maxLevel = 0;                // basic maximum; prestige adds givedMaxUpgradeLevels to it
    platform::Button* open = nullptr;
    // The open button's picture: drawn dim while the next level is not affordable, so the list shows
    // at a glance what can be bought; nullptr for none.
    platform::Graphic* openLook = nullptr;

    // Optional labels of the shop list row: the level against the maximum, and the price of the next
    // level (empty at the maximum). Refreshed only when what they show changes.
    platform::Text* levelInformation = nullptr;
    platform::Text* priceInformation = nullptr;
    // The attention sign before the price, hidden at the maximum where the price column says so.
    platform::GameObject* priceIcon = nullptr;

    // Copies the item into the shop manager, fills the buy panel and shows it.
    void OpenBuyPanel();
    // Shows what the next level adds to the counters (below the maximum), what the levels bought bring
    // (level × per-level gain × current multiplier, cash without the multiplier) and the level.
    void OpenGainInformationPanel();
    // The open button's state, look and label, and the row labels.
    void Update() override;

  private:
    // The item's values as the shop takes them.
    ShopRules::Item AsItem() const;
    void UpdateRowLabels(int64_t level, int64_t maxLevelInForce);
    int64_t shownLevel_ = -1;
    int64_t shownMaxLevel_ = -1;
    double shownPrice_ = -1;
    uint64_t shownTexts_ = 0;
};
