#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// The orthographic main camera: shows 2 * orthographicSize world units of height, centred at its
// object's position.
class Camera : public Component {
  public:
    float orthographicSize = 5;
    Color background = Color::Bytes(30, 30, 46);
    // A point in screen pixels (origin top left, y down) of a screen of screenSize pixels, showing the
    // 16:9 view letterboxed or widened, projected into the world.
    Vec2 ScreenToWorldPoint(Vec2 screenPoint, Vec2 screenSize) const;
    // Canvas pixels (centre origin, y up) to world units.
    Vec2 CanvasToWorldPoint(Vec2 canvasPoint) const;
};

}  // namespace platform
