#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

// On the shop screen: reveals more shop items after prestige resets, each time the screen opens. After
// d resets the first prestigeTotalItemsUnlocked[d - 1] entries of shopItems are shown. It only reveals;
// which items are visible before the first reset is the scene's set-up.
class ShopItemUnlocks : public platform::Component {
  public:
    // Entry d - 1: how many of shopItems are revealed after d resets.
    std::vector<int32_t> prestigeTotalItemsUnlocked;
    std::vector<platform::GameObject*> shopItems;

    void OnEnable() override;
};
