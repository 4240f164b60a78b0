#pragma once

#include "platform/Button.h"
#include "platform/Component.h"

// Holds a button back for a moment each time its panel opens, so a tap meant for what was there before
// does not press it: the button is not pressable until waitTime seconds of game time have passed.
class ButtonWaitForActivate : public platform::Component {
  public:
    platform::Button* click = nullptr;
    float waitTime = 0;

    void OnEnable() override;

  private:
    platform::Routine Wait();
};
