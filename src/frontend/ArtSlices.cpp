/*
 * Tells how to cut a stretchable picture: For finds the borders in art units by the picture's
 * name, and EdgesOf turns them into whole pixels of one raster.
 */
#include "frontend/ArtSlices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace app {

std::optional<ArtSlices::Borders> ArtSlices::For(std::string_view picture) {
    using B = Borders;
    static const std::array<std::pair<std::string_view, Borders>, 17> kSlices{{
        {"panel", B{48, 48, 48, 48, false}},
        {"panelDark", B{48, 48, 48, 48, false}},
        {"panelInfo", B{48, 48, 48, 48, false}},
        {"panelHeader", B{40, 40, 0, 0, true}},
        {"itemRow", B{128, 32, 32, 32, false}},
        {"button", B{44, 44, 40, 40, false}},
        {"buttonPressed", B{44, 44, 40, 40, false}},
        {"buttonDisabled", B{44, 44, 40, 40, false}},
        {"buttonGreen", B{44, 44, 40, 40, false}},
        {"buttonRed", B{44, 44, 40, 40, false}},
        {"buttonBlue", B{44, 44, 40, 40, false}},
        {"sliderTrack", B{24, 24, 0, 0, true}},
        {"sliderFill", B{24, 24, 0, 0, true}},
        {"progressBack", B{24, 24, 0, 0, true}},
        {"progressFill", B{24, 24, 0, 0, true}},
        {"inputField", B{28, 28, 28, 28, false}},
        {"hudPlate", B{56, 56, 0, 0, true}},
    }};
    for (const auto& [name, borders] : kSlices) {
        if (name == picture) return borders;
    }
    return std::nullopt;
}

// The scale comes from the widths and serves the top and bottom borders too; naturalWidth is the
// divisor and must not be 0. A border of 44 units in art 200 units wide, rasterised 100 pixels
// wide, becomes 22 pixels.
ArtSlices::Edges ArtSlices::EdgesOf(const Borders& b, float naturalWidth, int rasterW, int rasterH) {
    const float rasterScale = static_cast<float>(rasterW) / naturalWidth;
    auto px = [&](float units, int limit) {
        return std::clamp(static_cast<int>(std::lround(units * rasterScale)), 0, std::max(0, limit));
    };
    Edges e;
    e.left = px(b.left, rasterW / 2);
    // The limit leaves at least one pixel for the middle: in a raster 10 pixels wide, two borders
    // of 22 are cut to 5 on the left and 10 - 5 - 1 = 4 on the right.
    e.right = px(b.right, rasterW - e.left - 1);
    e.top = b.fullHeight ? 0 : px(b.top, rasterH / 2);
    e.bottom = b.fullHeight ? 0 : px(b.bottom, rasterH - e.top - 1);
    return e;
}

}  // namespace app
