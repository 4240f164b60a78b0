/*
 * Runs the platform's controls, bodies, animator and camera inside a Driver, without a real
 * window. Each test builds its scene in the callback given to the Driver, runs frames, then acts
 * through taps, typing or direct calls and reads the components' state. Presses are given in
 * canvas points with the origin at the centre; the camera turns them into world units when no
 * panel takes them. The last test checks the kind that components report.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Collider2D.h"
#include "platform/Driver.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ParticleSystem.h"
#include "platform/Rigidbody2D.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

using namespace platform;

namespace {

// Records presses that reach a world object. The point has to be copied inside OnPress, since the
// scene no longer has a current press point once the tap is over.
class PressCounter : public Component {
  public:
    void OnPress() override {
        ++presses;
        if (scene().currentPressPoint()) at = *scene().currentPressPoint();
    }
    int presses = 0;
    // Starts far from the points the tests press, so a press that brought no point cannot pass for
    // one at the origin.
    Vec2 at{-99, -99};
};

// A canvas with a full-screen panel holding a button, over a world object with a collider.
struct ControlsFixture : ::testing::Test {
    // Declared before the driver, whose build step sets them.
    PressCounter* counter = nullptr;
    // These pointers refer to objects the build step creates in the driver's scene, so they are of
    // use only while the driver lives.
    GameObject* panel = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    Driver driver{[this](Engine& engine) {
        Scene& scene = engine.scene();
        GameObject& cameraObject = scene.CreateObject("camera");
        scene.mainCamera = &cameraObject.AddComponent<Camera>();
        GameObject& world = scene.CreateObject("phone");
        world.transform.position = {1, 0, 0};
        // With its centre at x 1, the collider covers x 0 to 2 in world units, which is 0 to 216
        // in canvas pixels.
        world.AddComponent<Collider2D>().radius = 1;
        counter = &world.AddComponent<PressCounter>();
        GameObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        scene.mainCanvas = &canvas;
        panel = &canvas.AddChild("panel");
        // As large as the canvas, so once active it lies over every point that could reach the
        // world object.
        panel->transform.size = {1920, 1080};
        panel->AddComponent<Image>();
        // The panel starts closed; tests that need it open it themselves after the first frame.
        panel->SetActive(false);
        GameObject& close = panel->AddChild("close");
        close.transform.position = {800, 400, 0};
        close.transform.size = {100, 100};
        close.AddComponent<Image>();
        button = &close.AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
    }};
};

}  // namespace

using Controls = ControlsFixture;

// One world unit is 1080 / 10 = 108 canvas pixels, so the tap at (108, 54) lands at (1, 0.5),
// inside the collider around (1, 0). The tap at x -500 lands near -4.6 and hits nothing.
TEST_F(Controls, PressReachesTheWorldColliderThroughTheCameraWhenNoPanelIsOnTop) {
    driver.RunFrames(1);
    EXPECT_EQ(driver.Tap({108, 54}), driver.scene().Find("phone"));
    EXPECT_EQ(driver.Tap({-500, 0}), nullptr);
    EXPECT_EQ(counter->presses, 1);
    EXPECT_FLOAT_EQ(counter->at.x, 1.0f);  // the press point in world units, known while OnPress runs
    EXPECT_FLOAT_EQ(counter->at.y, 0.5f);
    EXPECT_FALSE(driver.scene().currentPressPoint());
}

TEST_F(Controls, OpenPanelTakesThePressAndItsButtonClicks) {
    driver.RunFrames(1);
    panel->SetActive(true);
    // This point is the middle of the world collider, so a count of zero shows that the panel took
    // the press.
    driver.Tap({108, 0});
    EXPECT_EQ(counter->presses, 0);
    driver.Tap({800, 400});
    EXPECT_EQ(clicks, 1);
    // A button that is not interactable refuses the click: Click returns false and the listener is
    // not called.
    button->interactable = false;
    EXPECT_FALSE(driver.Click("close"));
    EXPECT_EQ(clicks, 1);
}

// The button itself is never switched off; its inactive parent alone is enough to make Click fail.
TEST_F(Controls, HiddenButtonCannotBeClicked) {
    driver.RunFrames(1);
    EXPECT_FALSE(driver.Click("close"));
    panel->SetActive(true);
    EXPECT_TRUE(driver.Click("close"));
}

TEST(ControlValues, ToggleSliderAndInputField) {
    Driver driver([](Engine& engine) {
        GameObject& o = engine.scene().CreateObject("controls");
        o.AddComponent<Toggle>();
        auto& slider = o.AddComponent<Slider>();
        slider.minValue = -80;
        slider.maxValue = 0;
        o.AddComponent<InputField>().characterLimit = 5;
    });
    driver.RunFrames(1);
    GameObject& o = *driver.scene().Find("controls");
    // The listener stores each call's value, so the single true expected below proves both that
    // Press reported the change and that setting the same value again reported nothing.
    std::vector<bool> toggled;
    o.GetComponent<Toggle>()->onValueChanged.push_back([&](bool on) { toggled.push_back(on); });
    o.GetComponent<Toggle>()->Press();
    o.GetComponent<Toggle>()->SetIsOn(true);  // no change, no call
    EXPECT_EQ(toggled, std::vector<bool>{true});

    Slider& slider = *o.GetComponent<Slider>();
    // Values outside the range are clamped: 10 becomes the maximum, 0.
    slider.SetValue(10);
    EXPECT_EQ(slider.value(), 0);
    // The normalized value runs from minimum to maximum: -80 + 0.25 x 80 = -60.
    slider.SetNormalized(0.25f);
    EXPECT_EQ(slider.value(), -60);

    // The limit counts characters, not bytes: of the seven typed, five stay, though three of those
    // take two bytes each in UTF-8. Backspace then removes one whole character.
    ASSERT_TRUE(driver.Type("controls", "Łódź123"));
    EXPECT_EQ(o.GetComponent<InputField>()->text(), "Łódź1");
    o.GetComponent<InputField>()->Backspace();
    EXPECT_EQ(o.GetComponent<InputField>()->text(), "Łódź");
}

TEST(WorldBodies, GravityScaleAndCrossFadeInRealTime) {
    Rigidbody2D* body = nullptr;
    Image* image = nullptr;
    Driver driver([&](Engine& engine) {
        GameObject& bird = engine.scene().CreateObject("bird");
        body = &bird.AddComponent<Rigidbody2D>();
        // Without gravity the body keeps its velocity, so one second at 2 units per second moves
        // it 2 units in x and none in y.
        body->gravityScale = 0;
        body->velocity = {2, 0};
        image = &engine.scene().CreateObject("fade").AddComponent<Image>();
    });
    driver.Advance(1.0);
    EXPECT_NEAR(driver.scene().Find("bird")->transform.position.x, 2.0, 0.05);
    EXPECT_NEAR(driver.scene().Find("bird")->transform.position.y, 0.0, 1e-6);
    body->gravityScale = 1;
    // Clearing the velocity makes the next second start from rest, so the speed reached equals the
    // gravity, 9.81 downwards.
    body->velocity = {0, 0};
    driver.Advance(1.0);
    EXPECT_NEAR(body->velocity.y, -9.81, 0.05);

    // With game time stopped, only a fade that runs on real time can progress; the last argument
    // of CrossFadeAlpha asks for that.
    driver.engine().time().timeScale = 0;
    image->CrossFadeAlpha(0, 1.0f, true);
    driver.AdvanceRealtime(0.5);
    EXPECT_NEAR(image->canvasAlpha(), 0.5, 0.05);
    // Brings the total to 1.1 seconds, past the fade's one second, so the alpha must stop at
    // exactly 0 and not run below it.
    driver.AdvanceRealtime(0.6);
    EXPECT_FLOAT_EQ(image->canvasAlpha(), 0);
}

// The scale is set to half while the animator is disabled, and 30 frames must leave it alone.
// After enabling, the same number of frames must bring it to 1, so the growth comes from the
// animator and not from the passing frames.
TEST(WorldBodies, AnimatorGrowsAPanelToFullScaleOnlyWhileEnabled) {
    Animator* animator = nullptr;
    Driver driver(
        [&](Engine& engine) { animator = &engine.scene().CreateObject("panel").AddComponent<Animator>(); });
    driver.RunFrames(1);
    GameObject& panel = animator->gameObject();
    animator->SetEnabled(false);
    panel.transform.localScale = {0.5f, 0.5f, 1};
    driver.RunFrames(30);
    EXPECT_FLOAT_EQ(panel.transform.localScale.x, 0.5f);
    animator->SetEnabled(true);
    driver.RunFrames(30);
    EXPECT_FLOAT_EQ(panel.transform.localScale.x, 1.0f);
}

TEST(CameraProjection, CanvasPointsMapIntoTheTenUnitHighView) {
    Camera* camera = nullptr;
    Driver driver([&](Engine& engine) {
        GameObject& object = engine.scene().CreateObject("camera");
        object.transform.position = {2, -1, -10};
        camera = &object.AddComponent<Camera>();
    });
    driver.RunFrames(1);
    Vec2 centre = camera->CanvasToWorldPoint({0, 0});
    EXPECT_NEAR(centre.x, 2, 1e-5);
    EXPECT_NEAR(centre.y, -1, 1e-5);
    // The canvas's 1080 pixels of height are the view's 10 units.
    Vec2 corner = camera->CanvasToWorldPoint({-960, 540});
    EXPECT_NEAR(corner.x, 2 - 960.0f / 108, 1e-4);
    EXPECT_NEAR(corner.y, -1 + 5, 1e-5);
}

namespace {

// Overrides nothing, so the kind it reports can come only from Image.
class MarkedImage : public Image {};

}  // namespace

TEST(ComponentKind, EachDrawnControlSaysItsKindAndEveryOtherComponentIsOther) {
    Driver driver{[](Engine&) {}};
    GameObject& o = driver.engine().scene().CreateObject("o");
    // Each pair holds the kind read from a newly added component and the kind expected. Camera and
    // PressCounter stand for components that have no kind of their own.
    const std::vector<std::pair<ComponentKind, ComponentKind>> cases = {
        {o.AddComponent<Canvas>().kind(), ComponentKind::Canvas},
        {o.AddComponent<CanvasGroup>().kind(), ComponentKind::CanvasGroup},
        {o.AddComponent<Animator>().kind(), ComponentKind::Animator},
        {o.AddComponent<ScrollRect>().kind(), ComponentKind::ScrollRect},
        {o.AddComponent<Button>().kind(), ComponentKind::Button},
        {o.AddComponent<Toggle>().kind(), ComponentKind::Toggle},
        {o.AddComponent<Slider>().kind(), ComponentKind::Slider},
        {o.AddComponent<InputField>().kind(), ComponentKind::InputField},
        {o.AddComponent<Image>().kind(), ComponentKind::Image},
        {o.AddComponent<Text>().kind(), ComponentKind::Text},
        {o.AddComponent<SpriteRenderer>().kind(), ComponentKind::SpriteRenderer},
        {o.AddComponent<ParticleSystem>().kind(), ComponentKind::ParticleSystem},
        {o.AddComponent<MarkedImage>().kind(),
         ComponentKind::Image},  // a kind passes to what derives from it
        {o.AddComponent<Camera>().kind(), ComponentKind::Other},
        {o.AddComponent<PressCounter>().kind(), ComponentKind::Other},
    };
    // The index in the message tells which pair failed, counting from 0 in the order of the list
    // above.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
}
