#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A body moved at fixed steps: gravity (-9.81 units/s^2 times gravityScale) then velocity. No collisions.
class Rigidbody2D : public Component {
  public:
    Vec2 velocity;
    float gravityScale = 1;
    float angularVelocity = 0;  // degrees per second
    void FixedUpdate() override;
};

}  // namespace platform
