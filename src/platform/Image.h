#pragma once

#include <string>

#include "platform/Graphic.h"

namespace platform {

// A picture by name (content/art/<picture>.svg), tinted by its colour; an empty name draws a plain
// rectangle of the colour.
class Image : public Graphic {
  public:
    static constexpr ComponentKind kKind = ComponentKind::Image;
    std::string picture;
    bool preserveAspect = true;
    // Rounded corners in canvas pixels for plain rectangles.
    float cornerRadius = 0;
};

}  // namespace platform
