#pragma once

#include "platform/Button.h"
#include "platform/Component.h"

// On a panel that offers a rewarded choice: its offer button is shown only while there is an advertising
// client (so never on the desktop build) and is pressable only while an offer can be asked for (no pause
// after the last offer, no offer loading). What a press does is the panel's own listener.
class RewardedOfferButton : public platform::Component {
  public:
    platform::Button* watch = nullptr;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();
};
