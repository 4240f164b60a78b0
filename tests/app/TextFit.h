#pragma once

#include <algorithm>
#include <string>

#include "app/TextRenderer.h"
#include "frontend/TextLayout.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace app {

// How a text is drawn in a label's box with the real fonts: the size the label's best fit chose, the
// smallest size of any piece (size tags included), and whether it fits.
struct TextFit {
    int fontSize = 0;
    int smallest = 0;
    bool fits = false;
    float width = 0, height = 0;
};

inline TextFit FitOf(FontMeasurer& measurer, const std::string& text, const platform::Text& label) {
    TextStyle style;
    style.fontSize = label.fontSize;
    style.bold = label.bold;
    style.bestFit = label.bestFit;
    style.minSize = label.minSize;
    const platform::Vec2 size = label.gameObject().transform.size;
    const LaidOutText laid = TextLayout::Arrange(measurer, text, size.x, size.y, style, 1);
    TextFit fit{laid.metrics.fontSize, laid.metrics.fontSize, laid.metrics.fits,
                static_cast<float>(laid.metrics.width), static_cast<float>(laid.metrics.height)};
    for (const TextLine& line : laid.lines)
        for (const TextPiece& piece : line.pieces) fit.smallest = std::min(fit.smallest, piece.font.px);
    return fit;
}

}  // namespace app
