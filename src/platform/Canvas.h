#pragma once

#include "platform/Component.h"

namespace platform {

// The root of a UI tree (1920x1080 canvas pixels, origin at the centre, y up). Higher sortingOrder is
// drawn on top and takes presses first.
class Canvas : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::Canvas;
    int sortingOrder = 0;
};

}  // namespace platform
