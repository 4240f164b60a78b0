#pragma once

#include <string>

#include "platform/Graphic.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label with rich-text markup (<b>, <i>, <color=...>, <size=...>), drawn inside its rectangle.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 40;  // canvas pixels
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Shrinks the text down to minSize to fit its rectangle.
    bool bestFit = false;
    int minSize = 10;
};

}  // namespace platform
