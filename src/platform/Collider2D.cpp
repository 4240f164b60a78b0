/*
 * Tests a world point by its distance from the object's centre: edges count as inside, rotation is
 * not considered, and a circle grows with the larger of the two scales.
 */
#include "platform/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {

bool Collider2D::Contains(Vec2 p) const {
    Vec3 centre = gameObject().WorldPosition();
    Vec3 scale = gameObject().WorldScale();
    float dx = p.x - centre.x, dy = p.y - centre.y;
    if (radius > 0) {
        float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        return dx * dx + dy * dy <= r * r;
    }
    return std::fabs(dx) <= size.x * std::fabs(scale.x) / 2 &&
           std::fabs(dy) <= size.y * std::fabs(scale.y) / 2;
}

}  // namespace platform
