#pragma once

#include "events/ScreenVisitor.h"

// The night visitor: drifts 7 units per second to its left and 0.5 down while no panel is open. A press
// (with no panel open) shows its one line in the information panel and it is gone; nothing else changes.
class Cosmonaut : public ScreenVisitor {
  public:
    void FixedUpdate() override;
    void OnPress() override;

    static constexpr float kSpeed = 7;         // units per second, to its left
    static constexpr float kSinkSpeed = 0.5f;  // units per second, down
};
