/*
 * Checks how a window's place and size are fitted to the present displays, chosen for a first
 * start, and kept in the settings. The fitting and first-window tests are tables of cases that
 * compare plain rectangles, with 480 x 270 passed as the smallest window. The settings tests write
 * to temporary folders and read back through WindowPlacement::Load, which gives an empty result
 * when there is nothing usable.
 */
#include <gtest/gtest.h>

#include "frontend/WindowPlacement.h"
#include "platform/Driver.h"
#include "platform/Settings.h"

namespace app {
namespace {

using Area = WindowPlacement::Area;

// Leaves the full-screen and maximized flags at their defaults; tests that need them set them
// afterwards.
WindowPlacement Windowed(int x, int y, int w, int h) {
    WindowPlacement p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    return p;
}

// A laptop screen with a panel at the top, and a larger monitor to its right.
const std::vector<Area> kTwoDisplays = {{0, 32, 1920, 1048}, {1920, 0, 2560, 1440}};

// The window "across both" spans x 1000 to 2280, so 920 of its pixels lie on the first display and
// 360 on the second; it goes to the first, with its right edge at 1920: 1920 - 1280 = 640. A
// window that touches no display is centred on the first one that has a size: for 1600 x 900 that
// is x (1920 - 1600) / 2 = 160 and y 32 + (1048 - 900) / 2 = 106.
TEST(WindowPlacement, FitsTheDisplaysThatExistNow) {
    struct Case {
        const char* name;
        WindowPlacement stored;
        std::vector<Area> displays;
        WindowPlacement expected;
    } cases[] = {
        {"inside one display: kept", Windowed(100, 200, 1280, 720), kTwoDisplays,
         Windowed(100, 200, 1280, 720)},
        {"on the second display: kept there", Windowed(2200, 300, 1600, 900), kTwoDisplays,
         Windowed(2200, 300, 1600, 900)},
        {"under the panel: moved below it", Windowed(100, 0, 1280, 720), kTwoDisplays,
         Windowed(100, 32, 1280, 720)},
        {"across both: onto the one it covers most", Windowed(1000, 100, 1280, 720), kTwoDisplays,
         Windowed(640, 100, 1280, 720)},
        {"second display unplugged: centred on the first",
         Windowed(2200, 300, 1600, 900),
         {{0, 32, 1920, 1048}},
         Windowed(160, 106, 1600, 900)},
        {"larger than the display: shrunk to it",
         Windowed(-50, -50, 3000, 2000),
         {{0, 0, 1366, 768}},
         Windowed(0, 0, 1366, 768)},
        {"below the smallest size: grown to it", Windowed(10, 40, 100, 50), kTwoDisplays,
         Windowed(10, 40, 480, 270)},
        {"display smaller than the smallest size: the display's size",
         Windowed(0, 0, 1280, 720),
         {{0, 0, 400, 240}},
         Windowed(0, 0, 400, 240)},
        {"far off to the left: centred on the first display", Windowed(-9000, 500, 1280, 720), kTwoDisplays,
         Windowed(320, 196, 1280, 720)},
        {"no display known: unchanged", Windowed(-9000, 500, 1280, 720), {}, Windowed(-9000, 500, 1280, 720)},
        {"displays without a size are skipped",
         Windowed(-9000, 500, 1280, 720),
         {{0, 0, 0, 0}, {1920, 0, 2560, 1440}},
         Windowed(2560, 360, 1280, 720)},
    };
    for (const Case& c : cases) {
        WindowPlacement got = c.stored.FitTo(c.displays, 480, 270);
        EXPECT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_EQ(got.y, c.expected.y) << c.name;
        EXPECT_EQ(got.width, c.expected.width) << c.name;
        EXPECT_EQ(got.height, c.expected.height) << c.name;
    }
}

// Above the smallest window the expected sizes are whole steps of 16 x 9. On the 2560 pixel wide
// display two thirds is 1706, which holds 106 steps: 1696 x 954. Centring adds the display's own
// origin, so x is 1920 + (2560 - 1696) / 2 = 2352. An odd remainder rounds down: 27 + 237 / 2
// gives 145.
TEST(WindowPlacement, TheFirstWindowTakesTwoThirdsOfTheDisplayAt16To9) {
    struct Case {
        const char* name;
        Area display;
        WindowPlacement expected;
    } cases[] = {
        {"full HD: the old default", {0, 0, 1920, 1080}, Windowed(320, 180, 1280, 720)},
        {"4K: twice as large, not a third of the width", {0, 0, 3840, 2160}, Windowed(640, 360, 2560, 1440)},
        {"a second display: centred on it", {1920, 0, 2560, 1440}, Windowed(2352, 243, 1696, 954)},
        {"a laptop under a panel", {0, 27, 1366, 741}, Windowed(235, 145, 896, 504)},
        {"very wide and short: kept inside its height", {0, 0, 3440, 600}, Windowed(1240, 30, 960, 540)},
        {"tiny: the smallest window", {0, 0, 600, 400}, Windowed(60, 65, 480, 270)},
        {"smaller than the smallest window: the display", {0, 0, 320, 200}, Windowed(0, 0, 320, 200)},
    };
    for (const Case& c : cases) {
        WindowPlacement got = WindowPlacement::FirstWindow(c.display, 480, 270);
        EXPECT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_EQ(got.y, c.expected.y) << c.name;
        EXPECT_EQ(got.width, c.expected.width) << c.name;
        EXPECT_EQ(got.height, c.expected.height) << c.name;
        EXPECT_FALSE(got.fullScreen || got.maximized) << c.name;
        // The shape is checked only above the smallest size, because a display smaller than that
        // gives the window its own shape: 320 x 200 is 1.6, not 16:9.
        if (got.width > 480 && got.height > 270) {
            EXPECT_NEAR(static_cast<double>(got.width) / got.height, 16.0 / 9.0, 0.01) << c.name;
        }
    }
}

// At x 5000 the window is beyond both displays, which end at 4480, so FitTo has to move it; the
// flags must come through that path too.
TEST(WindowPlacement, FullScreenAndMaximisedSurviveFitting) {
    WindowPlacement p = Windowed(5000, 5000, 800, 450);
    p.fullScreen = true;
    p.maximized = true;
    WindowPlacement got = p.FitTo(kTwoDisplays, 480, 270);
    EXPECT_TRUE(got.fullScreen);
    EXPECT_TRUE(got.maximized);
}

// Each test gets its own fixture object and so its own call for temporary folders. TearDown
// deletes the folder above the config folder, with everything in it.
struct WindowPlacementSettings : ::testing::Test {
    platform::EngineFolders folders = platform::Driver::TemporaryFolders();
    void TearDown() override { std::filesystem::remove_all(folders.config.parent_path()); }
};

TEST_F(WindowPlacementSettings, StoredPlacementComesBackAtTheNextStart) {
    WindowPlacement p = Windowed(-1500, 40, 1600, 900);
    p.fullScreen = true;
    {
        // The inner scope ends this Settings object before the next one loads, so the two share
        // only the folder and the values must have come through it.
        platform::Settings settings(folders.config);
        settings.Load(0);
        EXPECT_FALSE(WindowPlacement::Load(settings)) << "nothing stored yet";
        p.Store(settings);
    }
    platform::Settings next(folders.config);
    next.Load(0);
    auto loaded = WindowPlacement::Load(next);
    ASSERT_TRUE(loaded);
    // A negative x is a valid place, as on a monitor left of the main one, and must not be taken
    // for a missing value.
    EXPECT_EQ(loaded->x, -1500);
    EXPECT_EQ(loaded->y, 40);
    EXPECT_EQ(loaded->width, 1600);
    EXPECT_EQ(loaded->height, 900);
    EXPECT_TRUE(loaded->fullScreen);
    EXPECT_FALSE(loaded->maximized);
}

TEST_F(WindowPlacementSettings, UnusableStoredSizesAreIgnored) {
    // Zero, a negative side, one pixel over the limit and a huge number: one bad side is enough to
    // reject the pair.
    struct Case {
        int width, height;
    } cases[] = {{0, 720}, {1280, -5}, {WindowPlacement::kMaxSide + 1, 720}, {1280, 2000000000}};
    for (const Case& c : cases) {
        // The cases share one folder, but each sets both keys again before loading, so nothing
        // left by an earlier case decides the result.
        platform::Settings settings(folders.config);
        settings.Load(0);
        settings.SetInt("windowWidth", c.width);
        settings.SetInt("windowHeight", c.height);
        EXPECT_FALSE(WindowPlacement::Load(settings)) << c.width << "x" << c.height;
    }
    platform::Settings text(folders.config);
    text.Load(0);
    // The width is valid here, which leaves the height's type as the thing under test.
    text.SetInt("windowWidth", 1280);
    text.SetString("windowHeight", "tall");
    EXPECT_FALSE(WindowPlacement::Load(text)) << "a height stored as text";
}

}  // namespace
}  // namespace app
