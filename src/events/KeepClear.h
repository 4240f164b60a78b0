#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

// Keeps a visitor that arrives on the main tap target beside it instead: when it starts, a visitor whose
// collider overlaps the target's moves sideways (away from the target's centre) until it no longer does,
// so that taps on the phone still reach the phone and the visitor stays pressable.
class KeepClear : public platform::Component {
  public:
    platform::GameObject* target = nullptr;
    // The gap left between the two circles, in world units.
    static constexpr float kGap = 0.15f;

    void Start() override;
};
