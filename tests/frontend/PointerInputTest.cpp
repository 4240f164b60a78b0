#include <gtest/gtest.h>

#include "frontend/PointerInput.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Driver.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"

namespace app {
namespace {

using platform::GameObject;
using platform::Vec2;

// A list (a scrolling area with a button in it) on the left, a slider on the right, in a 1280x720
// window (two thirds of the canvas: window point = canvas point * 2/3, from the top left).
class PointerInputTest : public ::testing::Test {
  protected:
    PointerInputTest()
        : driver([this](platform::Engine& engine) {
              platform::Scene& scene = engine.scene();
              GameObject& canvas = scene.CreateObject("Canvas");
              canvas.AddComponent<platform::Canvas>();
              scene.mainCanvas = &canvas;
              GameObject& list = canvas.AddChild("List");
              list.transform.position = {-480, 0, 0};
              list.transform.size = {600, 600};
              list.AddComponent<platform::Image>();
              area = &list.AddComponent<platform::ScrollRect>();
              GameObject& content = list.AddChild("Content");
              area->content = &content;
              area->contentHeight = 2000;
              GameObject& row = content.AddChild("Row");
              row.transform.size = {500, 100};
              row.AddComponent<platform::Image>();
              row.AddComponent<platform::Button>().onClick.push_back([this] { ++clicks; });
              rowId = row.id();
              GameObject& knob = canvas.AddChild("Volume");
              knob.transform.position = {480, 0, 0};
              knob.transform.size = {600, 60};
              knob.AddComponent<platform::Image>();
              slider = &knob.AddComponent<platform::Slider>();
              sliderId = knob.id();
          }) {
        driver.Load();
    }

    // A canvas point as a window point.
    static Vec2 Window(float canvasX, float canvasY) {
        return {(canvasX + 960) * 2 / 3, (540 - canvasY) * 2 / 3};
    }

    platform::ScrollRect* area = nullptr;
    platform::Slider* slider = nullptr;
    uint64_t rowId = 0, sliderId = 0;
    int clicks = 0;
    platform::Driver driver;
    Layout layout{1280, 720};
};

TEST_F(PointerInputTest, APressHoldsItsControlDownUntilTheFingerLifts) {
    PointerInput pointer(driver.scene());
    pointer.Down(layout, Window(-480, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pointer.pressedObject(), rowId);
    pointer.Up();
    EXPECT_EQ(pointer.pressedObject(), 0u);

    EXPECT_EQ(pointer.Tap(layout, Window(-480, 0))->id(), rowId);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(pointer.pressedObject(), 0u);  // a tap leaves nothing held
}

TEST_F(PointerInputTest, DraggingMovesTheListItStartedOnAndTheSliderHeld) {
    PointerInput pointer(driver.scene());
    pointer.Down(layout, Window(-480, 0));
    // The finger moves 150 canvas pixels up: the list follows it.
    EXPECT_TRUE(pointer.Move(layout, Window(-480, 0), Window(-480, 150)));
    EXPECT_FLOAT_EQ(area->scroll(), 150);
    // Past the list's edge the drag still belongs to it.
    EXPECT_TRUE(pointer.Move(layout, Window(-480, 150), Window(400, 200)));
    EXPECT_FLOAT_EQ(area->scroll(), 200);
    pointer.Up();
    EXPECT_FALSE(pointer.Move(layout, Window(-480, 200), Window(-480, 400)));
    EXPECT_FLOAT_EQ(area->scroll(), 200);

    pointer.Down(layout, Window(480, 0));
    EXPECT_EQ(pointer.pressedObject(), sliderId);
    EXPECT_TRUE(pointer.Move(layout, Window(480, 0), Window(330, 0)));  // a quarter from the left end
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
}

TEST_F(PointerInputTest, TheWheelScrollsOnlyTheListUnderIt) {
    PointerInput pointer(driver.scene());
    EXPECT_TRUE(pointer.Wheel(layout, Window(-480, 0), -2));  // towards the player: the list goes up
    EXPECT_FLOAT_EQ(area->scroll(), 2 * PointerInput::kWheelStepPixels);
    EXPECT_FALSE(pointer.Wheel(layout, Window(480, 0), -2));
    EXPECT_FLOAT_EQ(area->scroll(), 2 * PointerInput::kWheelStepPixels);
}

}  // namespace
}  // namespace app
