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
// more above and below, and a HiDPI window whose output has twice its points.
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
    {"800x800", 800, 800, 800, 800, 800.0f / 1920, {1920, 1920}, {-960, 960}},
    {"HiDPI 1280x720 points", 2560, 1440, 1280, 720, 2560.0f / 1920, {1920, 1080}, {-960, 540}},
};

TEST(Layout, CanvasIsScaledToFitAndCentred) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Layout layout(s.outW, s.outH, s.winW, s.winH);
        EXPECT_FLOAT_EQ(layout.scale(), s.scale);
        ExpectNear(layout.visibleCanvasSize(), s.visible, "visible");
        ExpectNear(layout.WindowToCanvas({0, 0}), s.topLeftCanvas, "top left");
        ExpectNear(layout.WindowToCanvas({s.winW / 2.0f, s.winH / 2.0f}), {0, 0}, "centre");
        // The reference canvas's corners land inside the window, one of its sides on the window's edge.
        Vec2 corner = layout.CanvasToOutput({960, -540});
        EXPECT_LE(corner.x, s.outW + 0.01f);
        EXPECT_LE(corner.y, s.outH + 0.01f);
        EXPECT_TRUE(std::abs(corner.x - s.outW) < 0.01f || std::abs(corner.y - s.outH) < 0.01f);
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
    // of 21 at the bottom.
    const float k = 1170.0f / 1080;  // output pixels per canvas pixel
    Layout(2532, 1170, 844, 390).ShowOn(scene, 141, 0, 0, 63);
    EXPECT_FLOAT_EQ(scene.screenVisible.w, 2532 / k);
    EXPECT_FLOAT_EQ(scene.screenVisible.h, 1080);
    EXPECT_FLOAT_EQ(scene.screenSafe.x - scene.screenSafe.w / 2, -2532 / k / 2 + 141 / k);  // left edge
    EXPECT_FLOAT_EQ(scene.screenSafe.x + scene.screenSafe.w / 2, 2532 / k / 2);             // right edge
    EXPECT_FLOAT_EQ(scene.screenSafe.y + scene.screenSafe.h / 2, 540);                      // top edge
    EXPECT_FLOAT_EQ(scene.screenSafe.y - scene.screenSafe.h / 2, -540 + 63 / k);            // bottom edge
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
        for (Vec2 world : {Vec2{0, 0}, Vec2{3, -2}, Vec2{-8.5f, 4.9f}}) {
            Vec2 output = layout.WorldToOutput(world, {0, 0}, 5);
            ExpectNear(
                camera.ScreenToWorldPoint(output, {static_cast<float>(s.outW), static_cast<float>(s.outH)}),
                world, "camera projection");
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
