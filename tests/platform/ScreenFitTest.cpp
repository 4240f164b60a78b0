#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Driver.h"
#include "platform/Image.h"
#include "platform/ScreenEdge.h"
#include "platform/Toggle.h"

using namespace platform;

namespace {

// Screens the game meets: 16:9, a 21:9 phone with a notch on the left, a 4:3 tablet, and a small phone
// that shows only the middle 1334x750 of the canvas.
struct Screen {
    const char* name;
    Scene::Rect visible, safe;
};
const Screen kSixteenNine{"16:9", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}};
const Screen kNotchedWide{"21:9, notch at the left", {0, 0, 2520, 1080}, {50, 0, 2420, 1080}};
const Screen kFourThree{"4:3", {0, 0, 1920, 1440}, {0, 0, 1920, 1440}};
const Screen kSmallPhone{"the middle of the canvas", {0, 0, 1334, 750}, {0, 0, 1334, 750}};

TEST(ScreenEdge, ObjectsKeepToTheEdgesTheyStandByInsideTheSafeArea) {
    struct Case {
        const Screen& screen;
        Vec2 edge;
        Vec2 expected;  // where an object built at (-800, 450) ends up
    };
    const Case cases[] = {
        {kSixteenNine, {-1, 1}, {-800, 450}},   // as built
        {kNotchedWide, {-1, 1}, {-1000, 450}},  // the safe left edge is 1160 from the centre, not 1260
        {kNotchedWide, {1, 0}, {-800 + 1260 - 960, 450}},
        {kNotchedWide, {0, -1}, {-800, 450}},
        {kFourThree, {-1, 1}, {-800, 630}},
        {kFourThree, {0, -1}, {-800, 270}},
        {kSmallPhone, {-1, 1}, {-800 + 293, 450 - 165}},  // in from the edges it crossed
        {kSmallPhone, {1, -1}, {-800 - 293, 450 + 165}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen.name) + " edge " + std::to_string(c.edge.x) + "," +
                     std::to_string(c.edge.y));
        GameObject* pinned = nullptr;
        Driver driver([&](Engine& engine) {
            GameObject& canvas = engine.scene().CreateObject("canvas");
            canvas.AddComponent<Canvas>();
            pinned = &canvas.AddChild("pinned");
            pinned->transform.position = {-800, 450, 0};
            pinned->AddComponent<ScreenEdge>().edge = c.edge;
        });
        driver.RunFrames(1);
        driver.scene().screenVisible = c.screen.visible;
        driver.scene().screenSafe = c.screen.safe;
        driver.RunFrames(1);
        EXPECT_FLOAT_EQ(pinned->transform.position.x, c.expected.x);
        EXPECT_FLOAT_EQ(pinned->transform.position.y, c.expected.y);
        // Back on a 16:9 screen it stands where it was built: the moves do not add up.
        driver.scene().screenVisible = kSixteenNine.visible;
        driver.scene().screenSafe = kSixteenNine.safe;
        driver.RunFrames(1);
        EXPECT_FLOAT_EQ(pinned->transform.position.x, -800);
        EXPECT_FLOAT_EQ(pinned->transform.position.y, 450);
    }
}

TEST(ScreenEdge, ABackgroundStretchesWithTheScreenAndAHiddenObjectIsPlacedWhenShown) {
    GameObject *background = nullptr, *hidden = nullptr;
    Driver driver([&](Engine& engine) {
        background = &engine.scene().CreateObject("background");
        background->transform.localScale = {2, 1, 1};
        background->AddComponent<ScreenEdge>().fillScreen = true;
        GameObject& canvas = engine.scene().CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        hidden = &canvas.AddChild("hidden");
        hidden->AddComponent<ScreenEdge>().edge = {1, 0};
        hidden->SetActive(false);
    });
    driver.RunFrames(1);
    driver.scene().screenVisible = kNotchedWide.visible;
    driver.scene().screenSafe = kNotchedWide.safe;
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(background->transform.localScale.x, 2 * 2520.0f / 1920);
    EXPECT_FLOAT_EQ(background->transform.localScale.y, 1);
    hidden->SetActive(true);  // shown between frames: in place before it is drawn
    EXPECT_FLOAT_EQ(hidden->transform.position.x, 300);
    driver.scene().screenVisible = kFourThree.visible;
    driver.scene().screenSafe = kFourThree.safe;
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(background->transform.localScale.x, 2);
    EXPECT_FLOAT_EQ(background->transform.localScale.y, 1440.0f / 1080);
}

TEST(ScreenEdge, APanelStaysWholeUnderTheHudAndShrinksOnlyWhereTheScreenIsTooSmall) {
    // The HUD takes the canvas's top 120 pixels; panels are built centred in the room under it.
    constexpr float kTopLimit = 420;
    struct Case {
        const char* name;
        const Screen& screen;
        Vec2 size, built;
        float scale;     // as it rests
        Vec2 position;   // where it rests
    };
    const Case cases[] = {
        {"fits the full canvas", kSixteenNine, {1400, 900}, {0, -30}, 1, {0, -30}},
        {"fits the phone's view", kSmallPhone, {1320, 620}, {0, -60}, 1, {0, -60}},
        // The room is 630 high (from 255 down to -375): moved down under the HUD, not drawn smaller.
        {"moved down under the HUD", kSmallPhone, {1200, 600}, {0, 0}, 1, {0, 255 - 300}},
        {"moved in from the side", kSmallPhone, {1000, 500}, {300, -60}, 1, {667 - 500, -60}},
        // 900 high in 630: drawn at 0.7, its top under the HUD.
        {"too tall", kSmallPhone, {1400, 900}, {0, -30}, 0.7f, {0, 255 - 315}},
        {"too wide", kSmallPhone, {2668, 300}, {0, 0}, 0.5f, {0, 0}},
    };
    for (const Case& c : cases) {
        for (bool animated : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (animated ? ", opening animated" : ""));
            GameObject* panel = nullptr;
            Driver driver([&](Engine& engine) {
                GameObject& canvas = engine.scene().CreateObject("canvas");
                canvas.AddComponent<Canvas>();
                panel = &canvas.AddChild("panel");
                panel->transform.position = {c.built.x, c.built.y, 0};
                panel->transform.size = c.size;
                panel->AddComponent<Animator>().SetEnabled(animated);
                auto& whole = panel->AddComponent<ScreenEdge>();
                whole.keepWhole = true;
                whole.topLimit = kTopLimit;
                panel->SetActive(false);
            });
            driver.RunFrames(1);
            driver.scene().screenVisible = c.screen.visible;
            driver.scene().screenSafe = c.screen.safe;
            // Opened as a panel opens: from half its size when animated.
            panel->transform.localScale = animated ? Vec3{0.5f, 0.5f, 1} : Vec3{1, 1, 1};
            panel->SetActive(true);
            EXPECT_LE(panel->transform.localScale.x, c.scale + 1e-5f);  // never drawn larger than it fits
            driver.AdvanceRealtime(1);
            EXPECT_NEAR(panel->transform.localScale.x, c.scale, 1e-4f);
            EXPECT_NEAR(panel->transform.localScale.y, c.scale, 1e-4f);
            EXPECT_NEAR(panel->transform.position.x, c.position.x, 0.01f);
            EXPECT_NEAR(panel->transform.position.y, c.position.y, 0.01f);
        }
    }
}

// Two small switches one above the other, 80 canvas pixels apart (as the settings rows are), a button
// under a picture that covers it, and a wide picture that takes presses behind them all.
struct FingerFixture : ::testing::Test {
    Toggle *upper = nullptr, *lower = nullptr;
    int clicks = 0;
    Driver driver{[this](Engine& engine) {
        GameObject& canvas = engine.scene().CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = canvas.AddChild("panel");
        panel.transform.size = {1920, 1080};
        panel.AddComponent<Image>();
        auto toggle = [&](const char* name, float y) {
            GameObject& o = panel.AddChild(name);
            o.transform.position = {0, y, 0};
            o.transform.size = {140, 72};
            return &o.AddComponent<Toggle>();
        };
        upper = toggle("upper", 80);
        lower = toggle("lower", 0);
        GameObject& covered = panel.AddChild("covered");
        covered.transform.position = {600, 0, 0};
        covered.transform.size = {60, 60};
        covered.AddComponent<Button>().AddListener([this] { ++clicks; });
        GameObject& cover = panel.AddChild("cover");
        cover.transform.position = {600, 100, 0};
        cover.transform.size = {400, 120};
        cover.AddComponent<Image>();
    }};
};

TEST_F(FingerFixture, ATouchScreenGrowsSmallTargetsWithoutTakingPressesFromTheirNeighbours) {
    driver.RunFrames(1);
    // With a mouse, a press beside a switch reaches the panel behind it.
    EXPECT_EQ(driver.Tap({0, 40}), driver.scene().Find("panel"));
    driver.scene().minimumTarget = 122;  // 44 CSS pixels on a landscape phone
    Scene::Rect grown = driver.scene().PressRect(*driver.scene().Find("lower"));
    EXPECT_FLOAT_EQ(grown.w, 140);  // wide enough already
    EXPECT_FLOAT_EQ(grown.h, 122);
    EXPECT_FLOAT_EQ(driver.scene().PressRect(*driver.scene().Find("panel")).h, 1080);  // not a control
    struct Press {
        Vec2 at;
        const char* reaches;
    };
    const Press presses[] = {
        {{0, -55}, "lower"},   // below its box, inside its grown one
        {{0, 50}, "upper"},    // on the upper's own box, though inside the lower's grown one
        {{0, 40}, "lower"},    // between the two boxes, in both grown ones: the later sibling's
        {{0, -70}, "panel"},   // beyond any grown box
        {{600, 50}, "cover"},  // the picture over the button keeps the presses it takes
        {{600, -40}, "covered"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.reaches);
        GameObject* hit = driver.scene().UiHitAt(p.at);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, p.reaches);
    }
    driver.Tap({0, -55});
    EXPECT_TRUE(lower->isOn());
    EXPECT_FALSE(upper->isOn());
    driver.Tap({600, -40});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
