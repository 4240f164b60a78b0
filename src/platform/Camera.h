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
    // Canvas pixels (centre origin, y up) to world units. Where a screen point lands on the canvas is
    // the front end's to say (app::Layout), since it knows how large the canvas is drawn.
    Vec2 CanvasToWorldPoint(Vec2 canvasPoint) const;
};

}  // namespace platform
