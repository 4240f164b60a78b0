#include <gtest/gtest.h>

#include "economy/IdleGain.h"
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
    EXPECT_EQ(IdleGain::Instance->secondsPaid(), 7260);
}

}  // namespace
