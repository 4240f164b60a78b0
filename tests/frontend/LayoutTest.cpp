#include <gtest/gtest.h>

#include "frontend/Layout.h"
#include "platform/Camera.h"
#include "platform/Driver.h"

namespace app {
namespace {

using platform::Vec2;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// Window shapes: the 16:9 default, a wide one that shows more at the sides, a square one that shows
// more above and below, a HiDPI window whose output has twice its points, the smallest 16:9 window
// that still shows the whole canvas (half a point a canvas pixel), and the small ones that would draw
// it smaller and show its middle instead: a 667x375 window, phones held sideways at 844x390 and
// 667x375 CSS pixels (3 and 2 output pixels a point), a 21:9 one still wider than the canvas, and a
// small square one that shows more above and below but less at the sides.
struct Shape {
    const char* name;
    int outW, outH, winW, winH;
    float scale;         // output pixels per canvas pixel
    Vec2 visible;        // canvas pixels seen
    Vec2 topLeftCanvas;  // the window's top-left corner on the canvas
};

const Shape kShapes[] = {
    {"1280x720", 1280, 720, 1280, 720, 1280.0f / 1920, {1920, 1080}, {-960, 540}},
    {"2560x1080", 2560, 1080, 2560, 1080, 1.0f, {2560, 1080}, {-1280, 540}},
    {"1200x1200", 1200, 1200, 1200, 1200, 1200.0f / 1920, {1920, 1920}, {-960, 960}},
    {"HiDPI 1280x720 points", 2560, 1440, 1280, 720, 2560.0f / 1920, {1920, 1080}, {-960, 540}},
    {"960x540", 960, 540, 960, 540, 0.5f, {1920, 1080}, {-960, 540}},
    {"667x375", 667, 375, 667, 375, 0.5f, {1334, 750}, {-667, 375}},
    {"phone 844x390 at 3", 2532, 1170, 844, 390, 1.5f, {1688, 780}, {-844, 390}},
    {"phone 667x375 at 2", 1334, 750, 667, 375, 1.0f, {1334, 750}, {-667, 375}},
    {"phone 1260x540 at 2", 2520, 1080, 1260, 540, 1.0f, {2520, 1080}, {-1260, 540}},
    {"800x800, taller but narrower", 800, 800, 800, 800, 0.5f, {1600, 1600}, {-800, 800}},
};

// Whether the whole reference canvas is in view (else the window shows its middle).
bool ShowsWholeCanvas(const Shape& s) {
    return s.visible.x >= 1920 - 0.01f && s.visible.y >= 1080 - 0.01f;
}

TEST(Layout, CanvasIsScaledToFitAndCentredButNeverDrawnUnderHalfAPoint) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Layout layout(s.outW, s.outH, s.winW, s.winH);
        EXPECT_FLOAT_EQ(layout.scale(), s.scale);
        ExpectNear(layout.visibleCanvasSize(), s.visible, "visible");
        ExpectNear(layout.WindowToCanvas({0, 0}), s.topLeftCanvas, "top left");
        ExpectNear(layout.WindowToCanvas({s.winW / 2.0f, s.winH / 2.0f}), {0, 0}, "centre");
        // A window point shows two canvas pixels at the most.
        EXPECT_LE(layout.WindowToCanvas({1, 0}).x - layout.WindowToCanvas({0, 0}).x, 2 + 1e-4f);
        Vec2 corner = layout.CanvasToOutput({960, -540});
        if (ShowsWholeCanvas(s)) {
            // The reference canvas's corners land inside the window, one of its sides on the window's edge.
            EXPECT_LE(corner.x, s.outW + 0.01f);
            EXPECT_LE(corner.y, s.outH + 0.01f);
            EXPECT_TRUE(std::abs(corner.x - s.outW) < 0.01f || std::abs(corner.y - s.outH) < 0.01f);
        } else {
            // Drawn at exactly half a point a pixel, the canvas overflows the window at least one way.
            EXPECT_FLOAT_EQ(layout.scale(), 0.5f * s.outW / s.winW);
            EXPECT_TRUE(corner.x > s.outW + 0.01f || corner.y > s.outH + 0.01f);
        }
    }
}

TEST(Layout, ScreenAndCanvasRoundTrip) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Layout layout(s.outW, s.outH, s.winW, s.winH);
        for (Vec2 canvas : {Vec2{0, 0}, Vec2{860, -440}, Vec2{-960, 540}, Vec2{123.5f, 77.25f}}) {
            ExpectNear(layout.OutputToCanvas(layout.CanvasToOutput(canvas)), canvas, "round trip");
        }
    }
    // y grows downwards on the screen and upwards on the canvas.
    Layout layout(1280, 720);
    EXPECT_GT(layout.WindowToCanvas({640, 100}).y, 0);
    EXPECT_LT(layout.WindowToCanvas({640, 700}).y, 0);
    ExpectNear(layout.WindowToCanvas({1280, 360}), {960, 0}, "right edge");
}

TEST(Layout, TellsTheSceneWhatTheScreenShowsInsideItsSafeArea) {
    platform::Driver driver([](platform::Engine&) {});
    platform::Scene& scene = driver.scene();
    // A 19.5:9 phone at 3 output pixels a point, with a notch of 47 points on the left and a home bar
    // of 21 at the bottom: it shows the middle 1688x780 of the canvas, drawn at half a point a pixel.
    const float k = 1.5f;  // output pixels per canvas pixel
    Layout(2532, 1170, 844, 390).ShowOn(scene, 141, 0, 0, 63);
    EXPECT_FLOAT_EQ(scene.screenVisible.w, 1688);
    EXPECT_FLOAT_EQ(scene.screenVisible.h, 780);
    EXPECT_FLOAT_EQ(scene.screenSafe.x - scene.screenSafe.w / 2, -844 + 141 / k);  // left edge
    EXPECT_FLOAT_EQ(scene.screenSafe.x + scene.screenSafe.w / 2, 844);             // right edge
    EXPECT_FLOAT_EQ(scene.screenSafe.y + scene.screenSafe.h / 2, 390);             // top edge
    EXPECT_FLOAT_EQ(scene.screenSafe.y - scene.screenSafe.h / 2, -390 + 63 / k);   // bottom edge
    // The desktop's 16:9 window shows the canvas as it is built.
    Layout(1280, 720).ShowOn(scene);
    for (const platform::Scene::Rect& r : {scene.screenVisible, scene.screenSafe}) {
        EXPECT_FLOAT_EQ(r.x, 0);
        EXPECT_FLOAT_EQ(r.y, 0);
        EXPECT_FLOAT_EQ(r.w, 1920);
        EXPECT_FLOAT_EQ(r.h, 1080);
    }
}

TEST(Layout, WorldMappingAgreesWithTheCamera) {
    platform::Driver driver([](platform::Engine& engine) {
        auto& camera = engine.scene().CreateObject("Main Camera").AddComponent<platform::Camera>();
        engine.scene().mainCamera = &camera;
    });
    driver.Load();
    const platform::Camera& camera = *driver.scene().mainCamera;
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Layout layout(s.outW, s.outH, s.winW, s.winH);
        // The camera shows 10 units of height on the canvas's 1080 pixels.
        EXPECT_FLOAT_EQ(layout.WorldScale(5), s.scale * 108);
        // Where the world is drawn is where a press finds it: the press's road from the screen goes
        // through the canvas to the camera.
        for (Vec2 world : {Vec2{0, 0}, Vec2{3, -2}, Vec2{-8.5f, 4.9f}}) {
            Vec2 output = layout.WorldToOutput(world, {0, 0}, 5);
            ExpectNear(camera.CanvasToWorldPoint(layout.OutputToCanvas(output)), world, "camera projection");
        }
    }
}

TEST(Layout, DegenerateSizesStayUsable) {
    Layout layout(0, 0, 0, 0);
    EXPECT_GT(layout.scale(), 0);
    Vec2 p = layout.WindowToCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace app
