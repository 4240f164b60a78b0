#include <gtest/gtest.h>

#include "events/Decisions.h"
#include "frontend/PointerInput.h"
#include "platform/Button.h"
#include "platform/ScrollRect.h"
#include "scene/SavedSceneFixture.h"

using namespace platform;

namespace {

// The whole game under a finger, in the default 1280x720 window: presses, drags and flicks go through
// the same pointer the window and the page use.
struct PressesTest : SavedSceneFixture {
    app::Layout layout{1280, 720};
    std::unique_ptr<app::PointerInput> finger;

    void Open() {
        save.actualAttention = 1e6;
        save.actualCash = 1e4;
        Start();
        CloseMessages();
        finger = std::make_unique<app::PointerInput>(driver->scene());
    }
    // The middle of an active object, as a window point.
    Vec2 At(const std::string& name, Vec2 offset = {0, 0}) {
        GameObject* object = driver->FindActive(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) return {};
        Scene::Rect r = Scene::CanvasRect(*object);
        return layout.CanvasToOutput({r.x + offset.x, r.y + offset.y});
    }
    // Opens a panel by its feature button and lets it grow to its place.
    void OpenPanel(const std::string& button) {
        ASSERT_TRUE(driver->Click(button));
        driver->AdvanceRealtime(1);
    }
    // A finger drags from a point by dy window points (down the screen) over the frames of `seconds`.
    void Drag(Vec2 from, float dy, double seconds = 0.2) {
        finger->Down(layout, from);
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 1; i <= frames; ++i) {
            finger->Move(layout, {from.x, from.y + dy * static_cast<float>(i) / static_cast<float>(frames)});
            driver->RunFrames(1);
        }
        finger->Up(layout, {from.x, from.y + dy});
    }
    ScrollRect& List(const std::string& name) { return *driver->FindActive(name)->GetComponent<ScrollRect>(); }
};

}  // namespace

TEST_F(PressesTest, ADragThatStartsOnBuyOrOpenScrollsAndBuysOrOpensNothing) {
    Open();
    OpenPanel("ShopButton");
    const double attention = record().actualAttention;
    Drag(At("ShopItem0Open"), -150);
    EXPECT_EQ(driver->FindActive("ShopBuyPanel"), nullptr);
    EXPECT_GT(List("ShopList").scroll(), 100);
    EXPECT_EQ(record().actualAttention, attention);
    // Held down without moving, Open opens only when the finger lifts.
    List("ShopList").ScrollToTop();
    driver->AdvanceRealtime(1);
    const Vec2 open = At("ShopItem0Open");
    finger->Down(layout, open);
    driver->AdvanceRealtime(1);
    EXPECT_EQ(driver->FindActive("ShopBuyPanel"), nullptr);
    finger->Up(layout, open);
    EXPECT_NE(driver->FindActive("ShopBuyPanel"), nullptr);
    ASSERT_TRUE(driver->Click("ShopBuyPanelClose"));
    ASSERT_TRUE(driver->Click("ShopPanelClose"));

    OpenPanel("StudyButton");
    const double cash = record().actualCash;
    Drag(At("StudyBuy0"), -150);
    EXPECT_EQ(record().studyProgress[0], 0);
    EXPECT_EQ(record().actualCash, cash);
    driver->AdvanceRealtime(3);
    List("StudyPanelList").ScrollToTop();
    finger->Tap(layout, At("StudyBuy0"));
    EXPECT_EQ(record().studyProgress[0], 1);  // a plain tap still buys
}

TEST_F(PressesTest, ADragOrTheWheelOnADialogMovesNoListBehindIt) {
    Open();
    OpenPanel("ShopButton");
    finger->Tap(layout, At("ShopItem0Open"));
    driver->AdvanceRealtime(1);
    ASSERT_NE(driver->FindActive("ShopBuyPanel"), nullptr);
    // The buy panel's empty middle, then the dim layer around it.
    for (Vec2 from : {At("ShopBuyPanel", {-400, 60}), At("ShopBuyPanelShade", {-900, -400})}) {
        Drag(from, -200);
        driver->AdvanceRealtime(1);
        EXPECT_FALSE(finger->Wheel(layout, from, -3));
        EXPECT_EQ(List("ShopList").scroll(), 0);
    }
    EXPECT_NE(driver->FindActive("ShopBuyPanel"), nullptr);
}

TEST_F(PressesTest, AFlickKeepsAListMovingAfterTheFingerLifts) {
    Open();
    OpenPanel("ShopButton");
    ScrollRect& list = List("ShopList");
    ASSERT_GT(list.maxScroll(), 600);
    Drag(At("ShopList", {0, -150}), -200, 0.1);
    const float lifted = list.scroll();
    driver->AdvanceRealtime(0.3);
    EXPECT_GT(list.scroll(), lifted + 100);
    EXPECT_TRUE(driver->FindActive("ShopListIndicator"));
    driver->AdvanceRealtime(5);
    EXPECT_FALSE(list.coasting());
    EXPECT_FALSE(driver->FindActive("ShopListIndicator"));  // gone once the list stood still
    EXPECT_EQ(driver->FindActive("ShopBuyPanel"), nullptr);
}

TEST_F(PressesTest, ADecisionWaitsForTheTapsToStopAndTakesNoneOfThem) {
    save.actualDecision = 0;
    Open();  // the first decision is answered at once; the next is due when the pause ends
    ASSERT_EQ(record().actualDecision, 1);
    driver->Advance(Decisions::kPauseSeconds - 10);
    CloseMessages();
    // 25 taps a second on the phone for 20 seconds, two thumbs: the pause ends and the decision is due,
    // but it never opens under them, and every tap counts.
    const Vec2 phone = layout.CanvasToOutput({0, -32});
    int taps = 0;
    const int64_t clicksBefore = record().actualClicks;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        if (frame % 12 == 0 || frame % 12 == 5) {
            finger->Down(layout, phone, frame % 2);
            finger->Up(layout, phone, frame % 2);
            ++taps;
        }
        driver->RunFrames(1);
        ASSERT_EQ(driver->FindActive("DecisionPanel"), nullptr) << "at frame " << frame;
        // A message a tap brings (a joke) is closed as a player would.
        if (GameManagear::Instance->guiActivated > 0) CloseMessages();
    }
    EXPECT_EQ(record().actualClicks - clicksBefore, taps);
    // Once they have stopped for a while it opens, and a player who starts tapping again at that
    // moment, right where its answer is, answers nothing while the taps keep coming.
    for (int frame = 0; frame < 10 * 60 && !driver->FindActive("DecisionPanel"); ++frame) driver->RunFrames(1);
    ASSERT_NE(driver->FindActive("DecisionPanel"), nullptr);
    EXPECT_GE(driver->engine().time().unscaledTime - driver->scene().lastPointerDownTime(),
              Decisions::kTapQuietSeconds);
    for (int frame = 0; frame < 3 * 60; ++frame) {
        if (frame % 3 == 0) finger->Tap(layout, At("DecisionNo"));  // where it is as the panel grows
        driver->RunFrames(1);
    }
    EXPECT_EQ(record().actualDecision, 1);
    EXPECT_NE(driver->FindActive("DecisionPanel"), nullptr);
    driver->AdvanceRealtime(1);
    finger->Tap(layout, At("DecisionNo"));
    EXPECT_EQ(record().actualDecision, 2);
}
