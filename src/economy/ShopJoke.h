#pragma once

#include "platform/Component.h"

// On the shop screen: on a Friday, one opening in 101 greets the player with the "ShopJoke" text in
// the information panel.
class ShopJoke : public platform::Component {
  public:
    void OnEnable() override;
};
