#pragma once

#include "platform/Component.h"

// A label that floats up from where it appears and fades away, then removes its object ("+12.00" over
// the finger after a tap). Counts real time, so it also floats while the game's time is stopped.
class FloatingText : public platform::Component {
  public:
    float riseSpeed = 140;  // canvas pixels per second
    float lifetime = 0.9f;  // seconds
    // Restart's pop: the label grows by this factor and shrinks back to its size within popSeconds.
    float popScale = 1.25f;
    float popSeconds = 0.15f;

    void Update() override;
    // Starts the label's life again from where it is now, at full strength, with a small pop (a new
    // tap added to the number it shows).
    void Restart();

  private:
    float age_ = 0;
    float sincePop_ = 1e9f;  // no pop until the first restart
};
