#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Makes a world object pressable: a circle (radius > 0) or a box (size), centred on the object.
class Collider2D : public Component {
  public:
    float radius = 0;
    Vec2 size{1, 1};
    bool Contains(Vec2 worldPoint) const;
};

}  // namespace platform
