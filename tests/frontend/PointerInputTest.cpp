#include <gtest/gtest.h>

#include "frontend/PointerInput.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/Driver.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"

namespace app {
namespace {

using platform::GameObject;
using platform::Vec2;

class PressCounter : public platform::Component {
  public:
    void OnPress() override { ++presses; }
    int presses = 0;
};

// A list (a scrolling area with two button rows and a slider in it, and a thin indicator) on the left, a
// slider and a small button on the right, a world object (the phone) under the canvas in the middle, and a
// dialog that covers the whole canvas when shown, in a 1280x720 window (two thirds of the canvas: window
// point = canvas point * 2/3, from the top left).
class PointerInputTest : public ::testing::Test {
  protected:
    PointerInputTest()
        : driver([this](platform::Engine& engine) {
              platform::Scene& scene = engine.scene();
              scene.mainCamera = &scene.CreateObject("Camera").AddComponent<platform::Camera>();
              GameObject& phone = scene.CreateObject("Phone");
              phone.AddComponent<platform::Collider2D>().radius = 1;
              phone.transform.position = {0, 4, 0};  // canvas (0, 432)
              taps = &phone.AddComponent<PressCounter>();
              GameObject& canvas = scene.CreateObject("Canvas");
              canvas.AddComponent<platform::Canvas>();
              scene.mainCanvas = &canvas;
              GameObject& list = canvas.AddChild("List");
              list.transform.position = {-480, 0, 0};
              list.transform.size = {600, 600};
              area = &list.AddComponent<platform::ScrollRect>();
              area->rowHeight = 100;
              GameObject& content = list.AddChild("Content");
              area->content = &content;
              area->contentHeight = 4000;
              GameObject& row = content.AddChild("Row");
              row.transform.size = {500, 100};
              row.AddComponent<platform::Image>();
              row.AddComponent<platform::Button>().onClick.push_back([this] { ++clicks; });
              rowId = row.id();
              GameObject& lower = content.AddChild("LowerRow");
              lower.transform.position = {0, -420, 0};
              lower.transform.size = {500, 100};
              lower.AddComponent<platform::Image>();
              lower.AddComponent<platform::Button>().onClick.push_back([this] { ++clicks; });
              lowerId = lower.id();
              GameObject& setting = content.AddChild("ListSlider");
              setting.transform.position = {0, 200, 0};
              setting.transform.size = {500, 60};
              setting.AddComponent<platform::Image>();
              listSlider = &setting.AddComponent<platform::Slider>();
              GameObject& bar = list.AddChild("Indicator");
              bar.AddComponent<platform::Image>().raycastTarget = false;
              bar.SetActive(false);
              area->indicator = &bar;
              GameObject& knob = canvas.AddChild("Volume");
              knob.transform.position = {480, 0, 0};
              knob.transform.size = {600, 60};
              knob.AddComponent<platform::Image>();
              slider = &knob.AddComponent<platform::Slider>();
              sliderId = knob.id();
              GameObject& small = canvas.AddChild("Small");
              small.transform.position = {480, -300, 0};
              small.transform.size = {30, 30};
              small.AddComponent<platform::Image>();
              small.AddComponent<platform::Button>().onClick.push_back([this] { ++smallClicks; });
              dialog = &canvas.AddChild("Dialog");
              dialog->transform.size = {1920, 1080};
              dialog->AddComponent<platform::Image>();
              dialog->SetActive(false);
              GameObject& yes = dialog->AddChild("DialogYes");
              yes.transform.position = {-480, 0, 0};
              yes.transform.size = {300, 100};
              yes.AddComponent<platform::Image>();
              yes.AddComponent<platform::Button>().onClick.push_back([this] { ++yesClicks; });
          }) {
        driver.Load();
        driver.RunFrames(1);
    }

    // A canvas point as a window point.
    static Vec2 Window(float canvasX, float canvasY) {
        return {(canvasX + 960) * 2 / 3, (540 - canvasY) * 2 / 3};
    }
    // A finger dragged from a canvas point by dy canvas pixels (up), in steps of frames.
    void Drag(PointerInput& pointer, Vec2 from, float dy, int frames, bool lift = true) {
        pointer.Down(layout, Window(from.x, from.y));
        for (int i = 1; i <= frames; ++i) {
            pointer.Move(layout, Window(from.x, from.y + dy * static_cast<float>(i) / frames));
            driver.RunFrames(1);
        }
        if (lift) pointer.Up(layout, Window(from.x, from.y + dy));
    }

    platform::ScrollRect* area = nullptr;
    platform::Slider* slider = nullptr;
    platform::Slider* listSlider = nullptr;
    PressCounter* taps = nullptr;
    GameObject* dialog = nullptr;
    uint64_t rowId = 0, lowerId = 0, sliderId = 0;
    int clicks = 0, smallClicks = 0, yesClicks = 0;
    platform::Driver driver;
    Layout layout{1280, 720};
};

TEST_F(PointerInputTest, AButtonIsPressedWhenTheFingerLiftsOnItWithoutWandering) {
    // Window points the finger moves by before it lifts (the slop is 10), and whether the row's
    // button is pressed.
    struct Case {
        const char* what;
        Vec2 by;
        bool pressed;
    } cases[] = {
        {"lifted where it went down", {0, 0}, true},
        {"a small wobble", {6, -6}, true},
        {"just inside the slop", {0, 10}, true},
        {"a drag up", {0, -30}, false},
        {"a drag down", {0, 30}, false},
        {"sideways off the list", {400, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerInput pointer(driver.scene());
        clicks = 0;
        const Vec2 at = Window(-480, 0);
        pointer.Down(layout, at);
        EXPECT_EQ(clicks, 0);  // nothing happens on the way down
        EXPECT_EQ(pointer.pressedObject(), rowId);
        const Vec2 to{at.x + c.by.x, at.y + c.by.y};
        pointer.Move(layout, to);
        EXPECT_EQ(pointer.pressedObject() == rowId, c.pressed);
        pointer.Up(layout, to);
        EXPECT_EQ(clicks, c.pressed ? 1 : 0);
        EXPECT_EQ(pointer.pressedObject(), 0u);
        area->ScrollToTop();
    }
    // A finger that slides off a small button within the slop gives the press up too.
    PointerInput pointer(driver.scene());
    pointer.Down(layout, Window(480, -300));
    pointer.Move(layout, Window(480 + 24, -300));  // 8 points: inside the slop, outside the button
    EXPECT_EQ(pointer.pressedObject(), 0u);
    pointer.Up(layout, Window(480, -300));
    EXPECT_EQ(smallClicks, 0);
    EXPECT_EQ(pointer.Tap(layout, Window(480, -300))->name, "Small");
    EXPECT_EQ(smallClicks, 1);
}

TEST_F(PointerInputTest, APanelThatOpensWhileTheFingerIsDownTakesNothingFromIt) {
    PointerInput pointer(driver.scene());
    // Held on the row; the dialog opens over it; the finger lifts on the dialog's button.
    pointer.Down(layout, Window(-480, 0));
    dialog->SetActive(true);
    pointer.Up(layout, Window(-480, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(yesClicks, 0);
    // Tapping the phone: the taps count at once, and a dialog that opens between a tap's down and
    // its up is not pressed by it.
    dialog->SetActive(false);
    const Vec2 phone = Window(0, 432);
    pointer.Down(layout, phone);
    EXPECT_EQ(taps->presses, 1);
    dialog->SetActive(true);
    pointer.Up(layout, phone);
    EXPECT_EQ(yesClicks, 0);
    // A press that begins on the dialog's button is its own.
    pointer.Tap(layout, Window(-480, 0));
    EXPECT_EQ(yesClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerInputTest, TwoFingersAtOnceAreTwoPresses) {
    PointerInput pointer(driver.scene());
    const Vec2 phone = Window(0, 432);
    pointer.Down(layout, phone, 1);
    pointer.Down(layout, phone, 2);
    pointer.Up(layout, phone, 1);
    pointer.Down(layout, phone, 1);
    pointer.Up(layout, phone, 2);
    pointer.Up(layout, phone, 1);
    EXPECT_EQ(taps->presses, 3);
    // One finger holds the row while the other taps the small button; each presses its own.
    pointer.Down(layout, Window(-480, 0), 1);
    pointer.Down(layout, Window(480, -300), 2);
    pointer.Up(layout, Window(480, -300), 2);
    EXPECT_EQ(smallClicks, 1);
    EXPECT_EQ(clicks, 0);
    pointer.Up(layout, Window(-480, 0), 1);
    EXPECT_EQ(clicks, 1);
    // A finger the browser cancels presses nothing.
    pointer.Down(layout, Window(-480, 0), 3);
    pointer.Cancel(3);
    pointer.Up(layout, Window(-480, 0), 3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, DraggingMovesTheListItStartedOnAndTheSliderHeld) {
    PointerInput pointer(driver.scene());
    pointer.Down(layout, Window(-480, 0));
    // Within the slop the list stays; past it, it follows the finger from there on.
    EXPECT_FALSE(pointer.Move(layout, Window(-480, 12)));
    EXPECT_FLOAT_EQ(area->scroll(), 0);
    EXPECT_TRUE(pointer.Move(layout, Window(-480, 150)));
    EXPECT_FLOAT_EQ(area->scroll(), 138);
    // Past the list's edge the drag still belongs to it.
    EXPECT_TRUE(pointer.Move(layout, Window(400, 200)));
    EXPECT_FLOAT_EQ(area->scroll(), 188);
    driver.RunFrames(10);  // held still before lifting: no coasting
    pointer.Up(layout, Window(400, 200));
    driver.RunFrames(30);
    EXPECT_FLOAT_EQ(area->scroll(), 188);
    EXPECT_FALSE(pointer.Move(layout, Window(-480, 400)));
    EXPECT_EQ(clicks, 0);

    pointer.Down(layout, Window(480, 0));
    EXPECT_EQ(pointer.pressedObject(), sliderId);
    EXPECT_TRUE(pointer.Move(layout, Window(330, 0)));  // a quarter from the left end
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    pointer.Up(layout, Window(330, 0));
}

// A slider in a list (the settings): a finger going sideways slides it, one going up or down scrolls the
// list, and the slider keeps the value it had before the finger went down on it.
TEST_F(PointerInputTest, ASliderInAListSlidesSidewaysAndLetsTheListScroll) {
    PointerInput pointer(driver.scene());
    pointer.Down(layout, Window(-480, 200));
    EXPECT_TRUE(pointer.Move(layout, Window(-605, 204)));  // a quarter from the left end
    EXPECT_NEAR(listSlider->value(), 0.25f, 1e-3f);
    EXPECT_TRUE(pointer.Move(layout, Window(-605, 320)));  // once sliding, up and down stay the slider's
    EXPECT_FLOAT_EQ(area->scroll(), 0);
    pointer.Up(layout, Window(-605, 320));

    listSlider->SetValue(0.8f);
    pointer.Down(layout, Window(-480, 200));  // the press moves it to the finger at once
    EXPECT_TRUE(pointer.Move(layout, Window(-478, 320)));
    EXPECT_NEAR(listSlider->value(), 0.8f, 1e-4f);
    EXPECT_GT(area->scroll(), 100);
    EXPECT_TRUE(pointer.Move(layout, Window(-300, 360)));
    EXPECT_NEAR(listSlider->value(), 0.8f, 1e-4f);
    pointer.Up(layout, Window(-300, 360));
    EXPECT_NEAR(listSlider->value(), 0.8f, 1e-4f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerInputTest, OnlyTheTopmostPanelTakesDragsAndTheWheel) {
    PointerInput pointer(driver.scene());
    EXPECT_TRUE(pointer.Wheel(layout, Window(-480, 0), -2));  // towards the player: down the list
    EXPECT_FLOAT_EQ(area->scroll(), 2 * area->rowHeight);
    EXPECT_FALSE(pointer.Wheel(layout, Window(480, 0), -2));  // not on the list
    // A list's gaps take its drags and wheel as well as its rows.
    EXPECT_TRUE(pointer.Wheel(layout, Window(-480, -250), 1));
    EXPECT_FLOAT_EQ(area->scroll(), area->rowHeight);

    dialog->SetActive(true);
    EXPECT_FALSE(pointer.Wheel(layout, Window(-480, -250), -2));
    Drag(pointer, {-480, -250}, 300, 10);
    driver.RunFrames(30);
    EXPECT_FLOAT_EQ(area->scroll(), area->rowHeight);
    EXPECT_EQ(yesClicks, 0);
}

TEST_F(PointerInputTest, AFlickKeepsTheListMovingUntilFrictionOrItsEndStopsIt) {
    PointerInput pointer(driver.scene());
    // 300 canvas pixels in 10 frames: 1800 pixels a second as the finger lifts.
    Drag(pointer, {-480, -200}, 300, 10);
    const float lifted = area->scroll();
    EXPECT_FLOAT_EQ(lifted, 300);
    EXPECT_TRUE(area->indicator->activeSelf());
    driver.RunFrames(2);
    EXPECT_GT(area->speed(), 1000);
    driver.RunFrames(10);
    const float coasted = area->scroll() - lifted;
    EXPECT_GT(coasted, 200);
    const float speed = area->speed();
    EXPECT_LT(speed, 1800);  // slowing down
    EXPECT_GT(speed, 0);
    driver.RunFrames(300);
    EXPECT_FALSE(area->coasting());
    EXPECT_FALSE(area->indicator->activeSelf());  // gone a moment after the list stopped
    const float stopped = area->scroll();
    EXPECT_GT(stopped - lifted, 500);
    EXPECT_LT(stopped, area->maxScroll());
    EXPECT_EQ(clicks, 0);

    // The indicator tells how far down the list is: at the top of its track at the top, lower after.
    Drag(pointer, {-480, -200}, -2000, 4, false);
    EXPECT_FLOAT_EQ(area->scroll(), 0);
    const float top = area->indicator->transform.position.y;
    pointer.Up(layout, Window(-480, -2200));
    driver.RunFrames(60);
    EXPECT_FLOAT_EQ(area->scroll(), 0);  // the top end stopped the coast at once
    Drag(pointer, {-480, -200}, 900, 6);
    EXPECT_LT(area->indicator->transform.position.y, top);

    // A flick towards the end stops there, firmly.
    driver.RunFrames(600);
    EXPECT_FLOAT_EQ(area->scroll(), area->maxScroll());
    EXPECT_FALSE(area->coasting());

    // A touch on a coasting list stops it and presses nothing.
    area->ScrollToTop();
    Drag(pointer, {-480, -200}, 150, 5);
    driver.RunFrames(3);
    ASSERT_TRUE(area->coasting());
    const float row = area->scroll();
    const float rowY = platform::Scene::CanvasRect(*driver.scene().FindById(lowerId)).y;
    ASSERT_GT(rowY, -300);  // in sight
    pointer.Tap(layout, Window(-480, rowY));
    EXPECT_FALSE(area->coasting());
    EXPECT_EQ(clicks, 0);
    driver.RunFrames(10);
    EXPECT_FLOAT_EQ(area->scroll(), row);
}

}  // namespace
}  // namespace app
