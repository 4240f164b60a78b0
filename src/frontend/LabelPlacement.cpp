/*
 * Turns a draw item's text settings into the style a label is rendered with, and works out how the
 * rendered label is fitted to the item's rectangle. StyleOf() covers the look; FrameOf() gives the
 * stretch, the shift that keeps the text's end in view, and the caret's rectangle. Both work from
 * their arguments alone and keep no state.
 */
#include "frontend/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

uint8_t Channel(float v) {
    // Clamped first, since a value outside 0 to 255 would wrap in the byte; 0.5 becomes 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

HorizontalAlign Horizontal(platform::TextAnchor a) {
    switch (a) {
        case platform::TextAnchor::UpperLeft:
        case platform::TextAnchor::MiddleLeft:
        case platform::TextAnchor::LowerLeft:
            return HorizontalAlign::Left;
        case platform::TextAnchor::UpperRight:
        case platform::TextAnchor::MiddleRight:
        case platform::TextAnchor::LowerRight:
            return HorizontalAlign::Right;
        default:
            return HorizontalAlign::Center;
    }
}

VerticalAlign Vertical(platform::TextAnchor a) {
    switch (a) {
        case platform::TextAnchor::UpperLeft:
        case platform::TextAnchor::UpperCenter:
        case platform::TextAnchor::UpperRight:
            return VerticalAlign::Top;
        case platform::TextAnchor::LowerLeft:
        case platform::TextAnchor::LowerCenter:
        case platform::TextAnchor::LowerRight:
            return VerticalAlign::Bottom;
        default:
            return VerticalAlign::Middle;
    }
}

}  // namespace

TextStyle LabelPlacement::StyleOf(const DrawItem& item) {
    TextStyle style;
    style.fontSize = std::max(1, item.fontSize);
    // Letters are always opaque here, so the item's own alpha is not part of the style; the
    // outline keeps its alpha.
    style.color = {Channel(item.color.r), Channel(item.color.g), Channel(item.color.b), 255};
    style.bold = item.bold;
    style.italic = item.italic;
    style.horizontal = Horizontal(item.alignment);
    style.vertical = Vertical(item.alignment);
    style.wrap = item.wrap;
    style.bestFit = item.bestFit;
    // Never above the font size: 30 with a font size of 20 becomes 20.
    style.minSize = std::min(item.minSize, style.fontSize);
    style.textScale = item.textScale;
    style.outline = item.outline;
    style.outlineColor = {Channel(item.outlineColor.r), Channel(item.outlineColor.g),
                          Channel(item.outlineColor.b), Channel(item.outlineColor.a)};
    return style;
}

bool LabelPlacement::Frame::AtOwnSize() const {
    return std::abs(sx - 1) < 1e-3f && std::abs(sy - 1) < 1e-3f;
}

LabelPlacement::Frame LabelPlacement::FrameOf(const DrawItem& item, float scale, float textLeft,
                                              int textWidth) {
    Frame f;
    // The lower limit avoids dividing by zero for an empty box. A box 200 wide at scale 1.5 is
    // rendered 300 wide; an item 330 wide stretches it by 1.1.
    f.sx = item.w / std::max(1e-3f, item.boxW * scale);
    f.sy = item.h / std::max(1e-3f, item.boxH * scale);
    if (item.keepEndInView) {
        const float caretRoom = std::max(2.0f, 3 * scale * f.sx) + 2;
        const float end = textLeft * f.sx + static_cast<float>(textWidth) * f.sx;
        // At scale 1 unstretched the caret needs 5: text ending at 250 in an item 200 wide shifts
        // by 55, text ending at 150 not at all.
        f.shift = std::max(0.0f, end + caretRoom - item.w);
    }
    // Behind a placeholder the caret stands at the start.
    const float before = item.caretAtStart ? 0.0f : static_cast<float>(textWidth) * f.sx;
    f.caretH = item.h * 0.6f;
    f.caretX = item.x - f.shift + before + 1;
    f.caretY = item.y + (item.h - f.caretH) / 2;
    f.caretW = std::max(2.0f, 3 * scale * f.sx);
    return f;
}

}  // namespace app
