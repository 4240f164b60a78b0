/*
 * Advances a body by one fixed step, changing velocity before position so that gravity already
 * counts in the same step.
 */
#include "platform/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {

void Rigidbody2D::FixedUpdate() {
    float dt = static_cast<float>(engine().time().fixedDeltaTime);
    velocity.y += -9.81f * gravityScale * dt;
    Vec3& p = transform().position;
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    transform().rotation += angularVelocity * dt;
}

}  // namespace platform
