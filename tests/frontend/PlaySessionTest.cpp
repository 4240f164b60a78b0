#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/PlaySession.h"
#include "platform/Driver.h"

namespace app {
namespace {

// Writes down every notice with the clock's reading at that moment, as a game's save-on-pause and
// pay-on-resume handlers would see it.
class NoticeLog : public platform::Component {
  public:
    void Start() override { log.push_back("start"); }
    void OnApplicationPause(bool paused) override {
        log.push_back((paused ? "pause@" : "resume@") +
                      std::to_string(engine().clock().UnixSeconds() - origin));
    }
    void OnApplicationQuit() override { log.push_back("quit"); }
    std::vector<std::string> log;
    int64_t origin = 0;
};

class PlaySessionTest : public ::testing::Test {
  protected:
    PlaySessionTest()
        : driver([this](platform::Engine& engine) {
              notices = &engine.scene().CreateObject("Notices").AddComponent<NoticeLog>();
          }),
          session(driver.engine(), [this] { ++autosaves; }) {
        notices->origin = driver.clock().UnixSeconds();
    }
    std::vector<std::string>& log() { return notices->log; }

    NoticeLog* notices = nullptr;  // filled in by the scene builder, so declared before the driver
    int autosaves = 0;
    platform::Driver driver;
    PlaySession session;
};

TEST_F(PlaySessionTest, OneResumeNoticeAfterTheFirstFrame) {
    session.Start();
    session.Start();
    EXPECT_EQ(log(), (std::vector<std::string>{"start", "resume@0"}));
    EXPECT_EQ(driver.engine().time().frameCount, 1);
    EXPECT_FALSE(session.paused());
}

TEST_F(PlaySessionTest, MinimiseAndFocusPauseOnceAndTheClockCatchesUpBeforeTheResume) {
    session.Start();
    log().clear();
    session.SetFocused(false, 0);   // another window took the focus
    session.SetMinimised(true, 0);  // then the game was minimised: still one pause
    EXPECT_TRUE(session.paused());
    session.SetMinimised(false, 100);  // restored but still without focus
    EXPECT_TRUE(session.paused());
    session.SetFocused(true, 300);  // five minutes after the last frame
    EXPECT_FALSE(session.paused());
    EXPECT_EQ(log(), (std::vector<std::string>{"pause@0", "resume@300"}));
    // Repeated states send nothing.
    session.SetFocused(true, 10);
    session.SetMinimised(false, 10);
    EXPECT_EQ(log().size(), 2u);
}

TEST_F(PlaySessionTest, AFrameAfterTheMachineSleptIsAPauseAndAResume) {
    session.Start();
    log().clear();
    session.Frame(1.0 / 60);
    session.Frame(59.0);  // a slow frame, not a sleep
    EXPECT_TRUE(log().empty());
    const double realBefore = driver.engine().time().unscaledTime;
    session.Frame(7200.0);
    // The pause carries the time the player left, the resume the time they came back.
    EXPECT_EQ(log(), (std::vector<std::string>{"pause@59", "resume@7259"}));
    // The frame itself is an ordinary short one.
    EXPECT_NEAR(driver.engine().time().unscaledTime - realBefore, 1.0 / 60, 1e-9);
    EXPECT_EQ(driver.clock().UnixSeconds() - notices->origin, 7259);
    // While paused, a late frame is not another sleep.
    session.Pause();
    log().clear();
    session.Frame(120);
    EXPECT_TRUE(log().empty());
}

TEST_F(PlaySessionTest, AutosavesEveryMinuteOfPlay) {
    session.Start();
    for (int i = 0; i < 59 * 60; ++i) session.Frame(1.0 / 60);
    EXPECT_EQ(autosaves, 0);
    for (int i = 0; i < 2 * 60; ++i) session.Frame(1.0 / 60);
    EXPECT_EQ(autosaves, 1);
    for (int i = 0; i < 60 * 60; ++i) session.Frame(1.0 / 60);
    EXPECT_EQ(autosaves, 2);
}

TEST_F(PlaySessionTest, QuitNoticeGoesOutOnce) {
    session.Start();
    log().clear();
    session.Quit();
    session.Quit();
    EXPECT_EQ(log(), std::vector<std::string>{"quit"});
    EXPECT_TRUE(session.quitRequested());
    // After quitting, losing the window sends nothing more.
    session.SetMinimised(true, 0);
    EXPECT_EQ(log().size(), 1u);
}

TEST_F(PlaySessionTest, BackKeyGoesToTheGameUnlessAFieldIsBeingEdited) {
    session.Start();
    EXPECT_TRUE(session.PressKey(GameKey::Back));
    EXPECT_TRUE(driver.engine().input().backKeyDown);
    session.Frame(1.0 / 60);
    EXPECT_FALSE(driver.engine().input().backKeyDown);
    EXPECT_FALSE(session.PressKey(GameKey::Enter));
    EXPECT_FALSE(session.PressKey(GameKey::Backspace));
}

}  // namespace
}  // namespace app
