#pragma once

#include <functional>

#include "economy/ShopItem.h"
#include "scene/SceneContext.h"

// The shop: a feature button that opens the shop panel, a scrolling list of the shop items from
// content/scene.json (objects "ShopItem0".."ShopItem24", component "ShopItem"), each row with its
// picture, name, level, next price, detail and open controls, and the buy panel with the amount cycle.
// The items that prestige reveals (object "ShopPanel", component "ShopItemUnlocks") start hidden at the
// end of the list.
//
// Reads "GainInformationPanel" and "GainInformationText" from the context when registered; registers
// "ShopButton", "ShopPanel", "ShopList" and "ShopBuyPanel".
class ShopScreen {
  public:
    static void Build(SceneContext& context);
    // The row of a shop item, on the item's own object (named after it): beforeOpen runs when the open
    // button is pressed, just before the buy panel opens.
    static void BuildRow(ShopItem& item, const std::function<void()>& beforeOpen = {});
};
