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
    static constexpr ComponentKind kKind = ComponentKind::Text;
    Text() { raycastTarget = false; }
    std::string text;
    // false: the text is shown exactly as written, never read as markup (the player's own texts).
    bool richText = true;
    int fontSize = 40;  // canvas pixels
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Shrinks the text down to minSize to fit its rectangle.
    bool bestFit = false;
    int minSize = 10;
    // A dark ring around every letter, outlineWidth canvas pixels wide (0: none), so light text stays
    // readable over a light background. The ring takes the text's shape in outlineColor, and fades with
    // the text.
    float outlineWidth = 0;
    Color outlineColor{0.08f, 0.08f, 0.14f, 1};
};

}  // namespace platform
