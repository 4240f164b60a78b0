#pragma once

#include <optional>
#include <string_view>

namespace app {

// The controls' art is drawn to stretch (9-slice): each edge keeps a border unscaled, in the art's own
// units, and only the middle stretches (docs/art.md lists the borders the artist drew to).
class ArtSlices {
  public:
    struct Borders {
        float left = 0, right = 0, top = 0, bottom = 0;
        // The whole height scales with the rectangle and only left and right borders are kept.
        bool fullHeight = false;
    };
    // The borders of a stretchable picture; empty for pictures that keep their proportions.
    static std::optional<Borders> For(std::string_view picture);
    // The borders in pixels of a raster of the art, rasterW x rasterH pixels for an art naturalWidth
    // units wide; what is between them is the middle.
    struct Edges {
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    static Edges EdgesOf(const Borders& borders, float naturalWidth, int rasterW, int rasterH);
};

}  // namespace app
