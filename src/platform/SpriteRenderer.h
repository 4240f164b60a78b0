#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A picture drawn in the world at its object's position; size in world units.
class SpriteRenderer : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::SpriteRenderer;
    std::string picture;
    Color color;
    Vec2 size{1, 1};
    int sortingOrder = 0;
    bool flipX = false;
    // Keeps the picture's proportions inside size (false: stretched to fill it).
    bool preserveAspect = true;
};

}  // namespace platform
