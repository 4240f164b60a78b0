#include "platform/Camera.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace platform {

Vec2 Camera::CanvasToWorldPoint(Vec2 c) const {
    Vec3 at = gameObject().WorldPosition();
    float unitsPerPixel = 2 * orthographicSize / kCanvasHeight;
    return {at.x + c.x * unitsPerPixel, at.y + c.y * unitsPerPixel};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 s, Vec2 screenSize) const {
    if (screenSize.x <= 0 || screenSize.y <= 0) return CanvasToWorldPoint({0, 0});
    // The canvas is scaled to fit the screen; a wider screen shows more at the sides.
    float pixelsPerCanvasPixel = std::min(screenSize.y / kCanvasHeight, screenSize.x / kCanvasWidth);
    Vec2 canvas{(s.x - screenSize.x / 2) / pixelsPerCanvasPixel,
                (screenSize.y / 2 - s.y) / pixelsPerCanvasPixel};
    return CanvasToWorldPoint(canvas);
}

}  // namespace platform
