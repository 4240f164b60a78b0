#pragma once

#include "platform/Component.h"

// A label that floats up from where it appears and fades away, then removes its object ("+12.00" over
// the finger after a tap). Counts real time, so it also floats while the game's time is stopped.
class FloatingText : public platform::Component {
  public:
    float riseSpeed = 140;  // canvas pixels per second
    float lifetime = 0.9f;  // seconds

    void Update() override;

  private:
    float age_ = 0;
};
