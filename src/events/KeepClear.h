#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

// Keeps a visitor that arrives on the main tap target beside it instead, and clear of the visitors that
// already sit there: when it starts, a visitor whose collider overlaps the target's or another settled
// visitor's moves sideways until it overlaps none, to whichever side needs the shorter move (the side it
// already leans to on a tie), so that taps on the phone still reach the phone and every visitor stays
// pressable instead of hiding behind another.
class KeepClear : public platform::Component {
  public:
    platform::GameObject* target = nullptr;
    // The gap left between two circles, in world units.
    static constexpr float kGap = 0.15f;

    void Start() override;

  private:
    bool settled_ = false;
};
