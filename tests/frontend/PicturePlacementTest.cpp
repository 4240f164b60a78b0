#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/PicturePlacement.h"

namespace app {
namespace {

using platform::Vec2;
using Kind = PicturePlacement::Kind;

DrawItem Picture(const char* name, float x, float y, float w, float h, PictureFit fit = PictureFit::Fit) {
    DrawItem item;
    item.kind = DrawKind::Picture;
    item.picture = name;
    item.fit = fit;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.restW = static_cast<int>(w);
    item.restH = static_cast<int>(h);
    return item;
}

// The raster the art gives for a plan, as both front ends ask for it.
std::vector<PicturePlacement::Copy> Placed(const DrawItem& item, Vec2 natural, float scale,
                                           PicturePlacement::Plan* out = nullptr) {
    const PicturePlacement::Plan plan = PicturePlacement::PlanFor(item, natural, scale);
    if (out) *out = plan;
    const PicturePlacement::Size raster = PicturePlacement::FittedSize(natural, plan.rasterW, plan.rasterH);
    return PicturePlacement::Copies(item, plan, natural, raster.w, raster.h);
}

void ExpectRect(const PicturePlacement::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

TEST(PicturePlacement, FittedArtKeepsItsProportionsCentredOnWholePixels) {
    // A 200 x 100 art in a 100 x 100 rectangle: 100 x 50, centred, the raster at that size copied whole.
    PicturePlacement::Plan plan;
    std::vector<PicturePlacement::Copy> copies = Placed(Picture("cloud", 10.3f, 20, 100, 100), {200, 100}, 1, &plan);
    EXPECT_EQ(plan.kind, Kind::Fitted);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].fromW, 0) << "the whole raster";
    ExpectRect(copies[0].to, 10, 45, 100, 50);

    // While an opening animation scales it, the rest-size raster is stretched, not put on whole pixels.
    DrawItem growing = Picture("cloud", 10.3f, 20, 50, 50);
    growing.restW = growing.restH = 100;
    copies = Placed(growing, {200, 100}, 1);
    ASSERT_EQ(copies.size(), 1u);
    ExpectRect(copies[0].to, 10.3f, 32.5f, 50, 25);

    // Turned, it is not moved onto whole pixels either.
    DrawItem turned = Picture("cloud", 10.3f, 20, 100, 100);
    turned.rotation = 30;
    copies = Placed(turned, {200, 100}, 1);
    ASSERT_EQ(copies.size(), 1u);
    ExpectRect(copies[0].to, 10.3f, 45, 100, 50);
}

TEST(PicturePlacement, FilledArtCloseToItsProportionsIsStretchedOverItsRectangle) {
    PicturePlacement::Plan plan;
    const std::vector<PicturePlacement::Copy> copies =
        Placed(Picture("sky", 0, 0, 220, 100, PictureFit::Fill), {200, 100}, 1, &plan);
    EXPECT_EQ(plan.kind, Kind::Stretched);
    // Rasterised to cover the rectangle.
    EXPECT_EQ(plan.rasterW, 220);
    EXPECT_EQ(plan.rasterH, 110);
    ASSERT_EQ(copies.size(), 1u);
    ExpectRect(copies[0].to, 0, 0, 220, 100);
}

// Sliced art: nine copies whose corners keep their pixels, edges meeting on whole pixels.
void ExpectNineSlices(const std::vector<PicturePlacement::Copy>& copies, const DrawItem& item) {
    ASSERT_EQ(copies.size(), 9u);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const std::size_t i = static_cast<std::size_t>(row * 3 + col);
            const PicturePlacement::Copy& c = copies[i];
            EXPECT_EQ(c.middle, row == 1 && col == 1);
            if (col > 0) {
                EXPECT_FLOAT_EQ(c.to.x, copies[i - 1].to.x + copies[i - 1].to.w);
            }
            if (row > 0) {
                EXPECT_FLOAT_EQ(c.to.y, copies[i - 3].to.y + copies[i - 3].to.h);
            }
        }
    }
    EXPECT_FLOAT_EQ(copies.front().to.x, std::round(item.x));
    EXPECT_FLOAT_EQ(copies.back().to.x + copies.back().to.w, std::round(item.x + item.w));
    EXPECT_FLOAT_EQ(copies.back().to.y + copies.back().to.h, std::round(item.y + item.h));
}

TEST(PicturePlacement, ControlArtIsSlicedWithItsBordersKept) {
    // A button (borders 44, 44, 40, 40 in art units) of art 200 x 100, in a wide rectangle.
    const DrawItem button = Picture("button", 10.4f, 5, 400, 100);
    PicturePlacement::Plan plan;
    std::vector<PicturePlacement::Copy> copies = Placed(button, {200, 100}, 1, &plan);
    EXPECT_EQ(plan.kind, Kind::Sliced);
    ExpectNineSlices(copies, button);
    // At one art unit per canvas pixel the corners are copied at their own size.
    EXPECT_EQ(copies[0].fromW, 44);
    EXPECT_EQ(copies[0].fromH, 40);
    EXPECT_FLOAT_EQ(copies[0].to.w, 44);
    EXPECT_FLOAT_EQ(copies[0].to.h, 40);
    EXPECT_EQ(copies[4].fromW, 200 - 88);

    // In a rectangle too low for its borders they shrink with the raster and fill it: no middle row.
    copies = Placed(Picture("button", 0, 0, 400, 40), {200, 100}, 1, &plan);
    ASSERT_EQ(copies.size(), 6u);
    EXPECT_FLOAT_EQ(copies[0].to.h, 20);
    EXPECT_FLOAT_EQ(copies[3].to.y, 20);
    EXPECT_FLOAT_EQ(copies[3].to.h, 20);
    for (const PicturePlacement::Copy& c : copies) EXPECT_FALSE(c.middle);

    // While an opening animation scales it, the borders scale with it.
    DrawItem opening = Picture("button", 0, 0, 200, 50);
    opening.restW = 400;
    opening.restH = 100;
    copies = Placed(opening, {200, 100}, 1);
    ExpectNineSlices(copies, opening);
    EXPECT_FLOAT_EQ(copies[0].to.w, 22);
    EXPECT_FLOAT_EQ(copies[0].to.h, 20);
}

TEST(PicturePlacement, OtherArtStretchedFarKeepsItsCorners) {
    // Filled to four times its width: sliced with borders of 0.3 of its shorter side.
    const DrawItem far = Picture("cloud", 0, 0, 800, 100, PictureFit::Fill);
    PicturePlacement::Plan plan;
    const std::vector<PicturePlacement::Copy> copies = Placed(far, {200, 100}, 1, &plan);
    EXPECT_EQ(plan.kind, Kind::Sliced);
    EXPECT_FLOAT_EQ(plan.borders.left, 30);
    ExpectNineSlices(copies, far);
    EXPECT_EQ(copies[0].fromW, 30);
}

TEST(PicturePlacement, FittedSizeIsWholePixelsInsideTheBox) {
    struct Case {
        Vec2 natural;
        int boxW, boxH, w, h;
    };
    const Case cases[] = {{{200, 100}, 100, 100, 100, 50},
                          {{100, 300}, 100, 100, 33, 100},
                          {{1000, 1}, 10, 10, 10, 1},
                          {{200, 100}, 0, -4, 1, 1}};
    for (const Case& c : cases) {
        const PicturePlacement::Size s = PicturePlacement::FittedSize(c.natural, c.boxW, c.boxH);
        EXPECT_EQ(s.w, c.w) << c.natural.x << "x" << c.natural.y << " in " << c.boxW << "x" << c.boxH;
        EXPECT_EQ(s.h, c.h) << c.natural.x << "x" << c.natural.y << " in " << c.boxW << "x" << c.boxH;
    }
}

}  // namespace
}  // namespace app
