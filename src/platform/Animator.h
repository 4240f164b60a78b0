#pragma once

#include "platform/Component.h"

namespace platform {

// The opening animation of a panel: while enabled it grows the object's local scale to restScale over
// growSeconds of real time (so panels open the same when the game is paused). Switched off, the scale
// stays where it was set.
class Animator : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::Animator;
    float growSeconds = 0.2f;
    // The scale it grows to: 1, or less where the panel is drawn smaller to fit the screen (ScreenEdge::keepWhole).
    float restScale = 1;
    void Update() override;
};

}  // namespace platform
