#pragma once

#include <vector>

#include "frontend/ArtSlices.h"
#include "frontend/DrawList.h"
#include "platform/Math.h"

namespace app {

// Where a picture of the draw list goes, the same in every front end: control art (ArtSlices) always
// fills its rectangle with its borders kept (9-slice); other art is fitted keeping its proportions,
// or with PictureFit::Fill stretched over its rectangle (sliced when far from its proportions). The
// art is rasterised at its size at rest, so an opening animation only scales the copies.
class PicturePlacement {
  public:
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
    };
    enum class Kind {
        Fitted,     // one copy of the whole raster, turned and mirrored as the item is
        Stretched,  // one copy of the whole raster over the item's rectangle, turned and mirrored
        Sliced,     // nine upright copies of parts of the raster
    };
    struct Plan {
        Kind kind = Kind::Fitted;
        // The raster to draw from: the art fitted inside rasterW x rasterH pixels (FittedSize).
        int rasterW = 1, rasterH = 1;
        Rect fitted;  // Fitted: where the whole art goes before it is put on whole pixels
        ArtSlices::Borders borders;  // Sliced: in the art's units
    };
    // natural: the art's own size (its view box); scale: output pixels per canvas pixel.
    static Plan PlanFor(const DrawItem& item, platform::Vec2 natural, float scale);

    struct Copy {
        // The part of the raster, in its pixels; w = 0: the whole raster.
        int fromX = 0, fromY = 0, fromW = 0, fromH = 0;
        Rect to;  // output pixels
        bool middle = false;  // the stretched middle of sliced art
    };
    // Where the raster the art gave for the plan (rasterW x rasterH pixels) is copied. A fitted picture
    // at the raster's own size lands on whole pixels, so it is copied without resampling.
    static std::vector<Copy> Copies(const DrawItem& item, const Plan& plan, platform::Vec2 natural, int rasterW,
                                    int rasterH);

    // The whole pixels art of that natural size takes fitted inside a box of boxW x boxH pixels.
    struct Size {
        int w = 1, h = 1;
    };
    static Size FittedSize(platform::Vec2 natural, int boxW, int boxH);
};

}  // namespace app
