#include <gtest/gtest.h>

#include "frontend/LabelPlacement.h"

namespace app {
namespace {

using platform::TextAnchor;

TEST(LabelPlacement, AnchorsBecomeAlignments) {
    struct Case {
        TextAnchor anchor;
        HorizontalAlign h;
        VerticalAlign v;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, HorizontalAlign::Left, VerticalAlign::Top},
        {TextAnchor::UpperCenter, HorizontalAlign::Center, VerticalAlign::Top},
        {TextAnchor::UpperRight, HorizontalAlign::Right, VerticalAlign::Top},
        {TextAnchor::MiddleLeft, HorizontalAlign::Left, VerticalAlign::Middle},
        {TextAnchor::MiddleCenter, HorizontalAlign::Center, VerticalAlign::Middle},
        {TextAnchor::MiddleRight, HorizontalAlign::Right, VerticalAlign::Middle},
        {TextAnchor::LowerLeft, HorizontalAlign::Left, VerticalAlign::Bottom},
        {TextAnchor::LowerCenter, HorizontalAlign::Center, VerticalAlign::Bottom},
        {TextAnchor::LowerRight, HorizontalAlign::Right, VerticalAlign::Bottom},
    };
    for (const Case& c : cases) {
        DrawItem item;
        item.alignment = c.anchor;
        const TextStyle style = LabelPlacement::StyleOf(item);
        EXPECT_EQ(style.horizontal, c.h) << static_cast<int>(c.anchor);
        EXPECT_EQ(style.vertical, c.v) << static_cast<int>(c.anchor);
    }
    // Its colour is opaque (the item's alpha is how strongly it is drawn), its smallest size no larger
    // than its size.
    DrawItem faded;
    faded.color = {1, 0.5f, 0, 0.25f};
    faded.fontSize = 20;
    faded.minSize = 30;
    const TextStyle style = LabelPlacement::StyleOf(faded);
    EXPECT_EQ(style.color, (Rgba{255, 128, 0, 255}));
    EXPECT_EQ(style.minSize, 20);
}

DrawItem Field(float w, float h) {
    DrawItem item;
    item.kind = DrawKind::Label;
    item.x = 100;
    item.y = 50;
    item.w = w;
    item.h = h;
    item.boxW = w;
    item.boxH = h;
    item.caret = true;
    return item;
}

TEST(LabelPlacement, TheCaretFollowsTheTextAndAFocusedLineKeepsItsEndInView) {
    // After 40 pixels of text, 60% of the field's height, in its middle.
    LabelPlacement::Frame f = LabelPlacement::FrameOf(Field(200, 50), 1, 0, 40);
    EXPECT_TRUE(f.AtOwnSize());
    EXPECT_FLOAT_EQ(f.shift, 0);
    EXPECT_FLOAT_EQ(f.caretX, 141);
    EXPECT_FLOAT_EQ(f.caretY, 60);
    EXPECT_FLOAT_EQ(f.caretW, 3);
    EXPECT_FLOAT_EQ(f.caretH, 30);

    // Behind a placeholder it stands at the start.
    DrawItem placeholder = Field(200, 50);
    placeholder.caretAtStart = true;
    EXPECT_FLOAT_EQ(LabelPlacement::FrameOf(placeholder, 1, 0, 40).caretX, 101);

    // A focused line wider than its field moves left by what it overhangs, with room for the caret.
    DrawItem focused = Field(200, 50);
    focused.keepEndInView = true;
    f = LabelPlacement::FrameOf(focused, 1, 0, 300);
    EXPECT_FLOAT_EQ(f.shift, 300 + 3 + 2 - 200);
    EXPECT_FLOAT_EQ(f.caretX, 100 - f.shift + 300 + 1);
    EXPECT_FLOAT_EQ(LabelPlacement::FrameOf(focused, 1, 0, 100).shift, 0);
}

TEST(LabelPlacement, AnOpeningLabelIsDrawnScaled) {
    DrawItem item = Field(100, 25);
    item.boxW = 200;
    item.boxH = 50;
    const LabelPlacement::Frame f = LabelPlacement::FrameOf(item, 1, 0, 40);
    EXPECT_FALSE(f.AtOwnSize());
    EXPECT_FLOAT_EQ(f.sx, 0.5f);
    EXPECT_FLOAT_EQ(f.sy, 0.5f);
    EXPECT_FLOAT_EQ(f.caretX, 100 + 20 + 1);
    // Laid out at twice the canvas: the same label at its own size.
    EXPECT_TRUE(LabelPlacement::FrameOf(Field(200, 50), 1, 0, 0).AtOwnSize());
    DrawItem sharp = Field(400, 100);
    sharp.boxW = 200;
    sharp.boxH = 50;
    EXPECT_TRUE(LabelPlacement::FrameOf(sharp, 2, 0, 0).AtOwnSize());
}

}  // namespace
}  // namespace app
