#pragma once

#include "platform/Component.h"

namespace platform {

// Opacity for a whole UI subtree; with blocksRaycasts false presses pass through it.
class CanvasGroup : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::CanvasGroup;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace platform
