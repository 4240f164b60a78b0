#pragma once

#include "platform/Button.h"
#include "platform/Component.h"

// Holds a button back for a moment each time its panel opens, so a tap meant for what was there before
// does not press it: the button is not pressable until waitTime seconds of game time have passed, and
// then, with a quietTime, until no finger has gone down anywhere for that long (real seconds), so a
// panel that opens under a player who is tapping fast waits for the taps to stop.
class ButtonWaitForActivate : public platform::Component {
  public:
    platform::Button* click = nullptr;
    float waitTime = 0;
    float quietTime = 0;

    void OnEnable() override;

  private:
    platform::Routine Wait();
};
