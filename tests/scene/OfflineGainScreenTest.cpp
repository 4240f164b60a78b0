#include <gtest/gtest.h>

#include <fstream>

#include "economy/IdleGain.h"
#include "economy/WorkHandle.h"
#include "platform/Localization.h"
#include "scene/SavedSceneFixture.h"

using namespace platform;

namespace {

constexpr int64_t kNow = 1767272400;  // 2026-01-01 13:00 UTC

// The real game, started two hours after a save that earns 3 attention and 0.25 cash a second.
struct OfflineGainScreenTest : SavedSceneFixture {
    void StartAway() {
        save.actualAttenionIdleGain = 3;
        save.actualCashIdleGain = 0.25;
        save.lastTime = kNow - 7200;
        save.savedCheatTime = kNow - 7200;
        Start(kNow);
    }
};

TEST_F(OfflineGainScreenTest, ThePanelShowsTheGainsAndEveryWayOfClosingItPaysThem) {
    struct Case {
        const char* how;
        void (*close)(Driver&);
    };
    const Case cases[] = {
        {"collect", [](Driver& d) { ASSERT_TRUE(d.ClickWhenReady("IdleGainCollect")); }},
        {"close control", [](Driver& d) { ASSERT_TRUE(d.ClickWhenReady("IdleGainPanelClose")); }},
        {"back key", [](Driver& d) { d.PressBack(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        StartAway();
        ASSERT_NE(driver->FindActive("IdleGainPanel"), nullptr);
        EXPECT_NE(TextOf("IdleGainPanelText").find("$1.80K"), std::string::npos)
            << TextOf("IdleGainPanelText");
        EXPECT_NE(TextOf("IdleGainPanelText").find("21.60K"), std::string::npos);
        EXPECT_EQ(driver->FindActive("IdleGainWatchAd"), nullptr);  // no advertising client on the desktop
        const double attention = record().actualAttention, cash = record().actualCash;
        c.close(*driver);
        driver->RunFrames(1);
        EXPECT_EQ(driver->FindActive("IdleGainPanel"), nullptr);
        EXPECT_NEAR(record().actualAttention - attention, 21600, 10);  // plus a tick or two
        EXPECT_NEAR(record().actualCash - cash, 1800, 1);
        driver.reset();
    }
}

TEST_F(OfflineGainScreenTest, LeavingTheGameWithThePanelOpenPaysTheSameTimeAgainNextStart) {
    StartAway();
    ASSERT_NE(driver->FindActive("IdleGainPanel"), nullptr);
    driver->Pause();
    driver->Quit();
    driver.reset();
    Start(kNow + 60, false);  // the old save is still there
    ASSERT_NE(driver->FindActive("IdleGainPanel"), nullptr);
    // 7200 seconds before the first start plus 60 until this one: the first session did not use up
    // any of the time.
    EXPECT_EQ(IdleGain::Instance->secondsPaid(), 7260);
}

// A Meme Moderator (job 1: $150 and an hour a shift) set to repeat, whose shift had half an hour to go
// when the game closed three hours ago.
TEST_F(OfflineGainScreenTest, ThePanelListsTheShiftsARepeatingJobWorkedAndTheLastStoryFollows) {
    struct Case {
        const char* language;
        const char* line;
    };
    for (Case c : {Case{"en", "3 shifts as Meme Moderator: +$450.00"},
                   Case{"pl", "3 zmiany jako Moderator memów: +$450,00"}}) {
        SCOPED_TRACE(c.language);
        std::filesystem::create_directories(folders.config);
        std::ofstream(folders.config / "settings.json")
            << R"({"language": ")" << c.language << R"(", "repeatJob": 1, "runningJob": 1})";
        save.gameLanguage = c.language;
        save.actualAttenionIdleGain = 3;
        save.lastTime = kNow - 3 * 3600;
        save.savedCheatTime = save.lastTime;
        save.actualRank = 1;
        save.workProgress[0] = 12;
        save.workProgress[1] = 2;
        save.totalWorkProgress = 14;
        save.workInProgress = true;
        save.secondsInWorkLeft = save.lastTime + 1800;
        Start(kNow);
        ASSERT_NE(driver->FindActive("IdleGainPanel"), nullptr);
        EXPECT_NE(TextOf("IdleGainPanelText").find(c.line), std::string::npos) << TextOf("IdleGainPanelText");
        EXPECT_EQ(record().workProgress[1], 5);
        EXPECT_EQ(record().secondsInWorkLeft, kNow + 1800);  // the third still runs
        // The last shift's story comes once the panel is closed.
        ASSERT_TRUE(driver->ClickWhenReady("IdleGainCollect"));
        driver->RunFrames(2);
        const std::string story = driver->engine().localization().Get("1WorkStory4");
        ASSERT_FALSE(story.empty());
        EXPECT_EQ(TextOf("InformationPanelText").rfind(story, 0), 0u) << TextOf("InformationPanelText");
        driver.reset();
        std::filesystem::remove_all(folders.data);
        std::filesystem::remove_all(folders.config);
    }
}

// After a reset there is no idle gain: the shifts are still worked and listed, without a bonus of nothing;
// the job's last shift ends the repeat, and the panel says so.
TEST_F(OfflineGainScreenTest, WithoutAnIdleGainTheShiftsStillPayAndTheJobsLastEndsTheRepeat) {
    std::filesystem::create_directories(folders.config);
    std::ofstream(folders.config / "settings.json") << R"({"repeatJob": 1, "runningJob": 1})";
    save.lastTime = save.savedCheatTime = kNow - 3 * 3600;
    save.actualRank = 1;
    save.workProgress[0] = 12;
    save.workProgress[1] = 10;  // two shifts left, both with the bonus
    save.totalWorkProgress = 22;
    save.workInProgress = true;
    save.secondsInWorkLeft = save.lastTime + 1800;
    Start(kNow);
    ASSERT_NE(driver->FindActive("IdleGainPanel"), nullptr);
    const std::string text = TextOf("IdleGainPanelText");
    EXPECT_NE(
        text.find("<color='orange'>2 shifts as Meme Moderator: +$300.00</color>\nThat was the last shift"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find(GameManagear::TranslateText("IdleGainOffline")), std::string::npos) << "nothing idle";
    EXPECT_EQ(record().workProgress[1], 12);
    EXPECT_FALSE(record().workInProgress);
    // Left with the panel open, the game saved none of it: the next start works the same shifts again.
    driver->Quit();
    driver.reset();
    Start(kNow + 60, false);
    EXPECT_NE(TextOf("IdleGainPanelText").find("2 shifts as Meme Moderator"), std::string::npos);
    EXPECT_EQ(record().workProgress[1], 12);
    // Once it is collected the repeat is over.
    ASSERT_TRUE(driver->ClickWhenReady("IdleGainCollect"));
    driver->RunFrames(1);
    EXPECT_EQ(WorkHandle::RepeatingJob(driver->engine()), -1);
}

}  // namespace
