/*
 * Turns canvas points into world points around the camera's position.
 */
#include "platform/Camera.h"

#include "platform/GameObject.h"

namespace platform {

Vec2 Camera::CanvasToWorldPoint(Vec2 c) const {
    Vec3 at = gameObject().WorldPosition();
    // With orthographicSize 5 and a canvas 1080 high, 540 pixels make 5 units.
    float unitsPerPixel = 2 * orthographicSize / kCanvasHeight;
    return {at.x + c.x * unitsPerPixel, at.y + c.y * unitsPerPixel};
}

}  // namespace platform
