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

TEST_F(PlaySessionTest, FocusAndMinimiseNeverPauseAndTheGameKeepsItsTimeWhileHidden) {
    using Event = PlaySession::WindowEvent;
    session.Start();
    log().clear();
    const double gameBefore = driver.engine().time().time;
    const int64_t clockBefore = driver.clock().UnixSeconds();
    session.HandleWindowEvent(Event::FocusLost);  // the player works in another window
    EXPECT_TRUE(session.visible());
    EXPECT_FALSE(session.focused());
    session.HandleWindowEvent(Event::Minimised);  // then puts the game away
    EXPECT_FALSE(session.visible());
    // Ten minutes minimised, at the background rate: every second of it is game time.
    const double interval = session.FrameInterval(false);
    for (int i = 0; i < static_cast<int>(600 / interval); ++i) session.Frame(interval);
    EXPECT_NEAR(driver.engine().time().time - gameBefore, 600, 1e-6);
    EXPECT_EQ(driver.clock().UnixSeconds() - clockBefore, 600);
    EXPECT_EQ(autosaves, 10);
    session.HandleWindowEvent(Event::Restored);
    EXPECT_TRUE(session.visible());
    session.HandleWindowEvent(Event::Hidden);
    session.HandleWindowEvent(Event::FocusGained);  // a focused window is on screen
    EXPECT_TRUE(session.visible());
    EXPECT_FALSE(session.paused());
    EXPECT_TRUE(log().empty());  // no pause or resume notice from any of it
}

TEST_F(PlaySessionTest, FramesComeAsOftenAsThingsMoveAndRarelyWhileNobodyLooks) {
    using Event = PlaySession::WindowEvent;
    struct Case {
        std::vector<Event> events;
        bool moving;
        double interval;
    };
    const Case cases[] = {
        {{}, true, PlaySession::kFrameSeconds},
        {{}, false, PlaySession::kIdleFrameSeconds},
        {{Event::FocusLost}, true, PlaySession::kFrameSeconds},  // still drawn behind another window
        {{Event::Minimised}, true, PlaySession::kBackgroundFrameSeconds},
        {{Event::Hidden}, false, PlaySession::kBackgroundFrameSeconds},
        {{Event::Minimised, Event::Restored}, true, PlaySession::kFrameSeconds},
        {{Event::Hidden, Event::Shown}, false, PlaySession::kIdleFrameSeconds},
    };
    for (const Case& c : cases) {
        PlaySession fresh(driver.engine(), nullptr);
        for (Event e : c.events) fresh.HandleWindowEvent(e);
        EXPECT_DOUBLE_EQ(fresh.FrameInterval(c.moving), c.interval) << c.events.size() << " events";
    }
    // Frames while hidden are short enough that the engine's per-frame limit never drops game time.
    EXPECT_LE(PlaySession::kBackgroundFrameSeconds, 1.0 / 3);
}

TEST_F(PlaySessionTest, AScriptedPauseStopsFramesAndTheClockCatchesUpBeforeTheResume) {
    session.Start();
    log().clear();
    session.Pause();
    session.Pause();
    EXPECT_TRUE(session.paused());
    session.Resume(300);
    session.Resume(300);
    EXPECT_FALSE(session.paused());
    EXPECT_EQ(log(), (std::vector<std::string>{"pause@0", "resume@300"}));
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

// Held autosaves (a script's fast wait) are written as one when released, and only if one fell due.
TEST_F(PlaySessionTest, HeldAutosavesAreWrittenAsOneWhenReleased) {
    session.Start();
    session.HoldSaves(true);
    for (int i = 0; i < 3; ++i) session.Frame(60);
    EXPECT_EQ(autosaves, 0);
    session.HoldSaves(false);
    EXPECT_EQ(autosaves, 1);
    session.HoldSaves(true);
    session.Frame(30);
    session.HoldSaves(false);
    EXPECT_EQ(autosaves, 1) << "none fell due";
    session.Frame(30);
    EXPECT_EQ(autosaves, 2) << "released: the minute's save comes as before";
    session.HoldSaves(true);
    session.Frame(60);
    session.Quit();
    session.HoldSaves(false);
    EXPECT_EQ(autosaves, 2) << "nothing after the quit notice";
}

TEST_F(PlaySessionTest, QuitNoticeGoesOutOnce) {
    session.Start();
    log().clear();
    session.Quit();
    session.Quit();
    EXPECT_EQ(log(), std::vector<std::string>{"quit"});
    EXPECT_TRUE(session.quitRequested());
    // After quitting, a pause sends nothing more.
    session.Pause();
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
