/*
 * Checks the rewarded-ad offer in the offline-gain panel, once without an advertising client and
 * once with the development one. The fixture fills a save, Start runs the game over it, and the
 * driver then clicks through the panels while the tests compare the record. The save has to be
 * complete before Start is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/IdleGain.h"
#include "platform/Button.h"
#include "scene/SavedSceneFixture.h"
#include "scene/ScopedEnvironment.h"
#include "services/CourtineHandler.h"

namespace {

constexpr int64_t kFifthNoon = 1767614400;  // Monday 5 January 2026, 12:00 UTC

// Away for 1000 seconds with 2 attention per second: the offline-gain panel opens at start.
struct AdsSetupTest : SavedSceneFixture {
    AdsSetupTest() {
        save.actualAttenionIdleGain = 2;
        save.lastTime = kFifthNoon - 1000;
        // Marks the reward of 5 January as already taken: a claim on that date leaves 5 in this
        // field.
        save.dailyRewardDay = 5;
    }
};

}  // namespace

TEST_F(AdsSetupTest, TheDesktopHasNoOffersAndAnErrorPanelForFailedOnes) {
    Start(kFifthNoon);
    ASSERT_NE(CourtineHandler::Instance, nullptr);
    EXPECT_FALSE(CourtineHandler::Instance->OffersAvailable());
    ASSERT_NE(driver->FindActive("IdleGainPanel"), nullptr);
    EXPECT_EQ(driver->FindActive("IdleGainWatchAd"), nullptr);

    platform::GameObject* error = GameManagear::Instance->adErrorPanel;
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->name, "AdErrorPanel");
    EXPECT_FALSE(error->activeSelf());
    // A refused offer answers false and must not call back, hence a callback that fails the test.
    EXPECT_FALSE(CourtineHandler::Instance->ShowRewardedOffer([](bool) { FAIL(); }));
    EXPECT_TRUE(error->activeInHierarchy());
    EXPECT_EQ(TextOf("AdErrorText"), GameManagear::TranslateText("UI_AdError"));
    ASSERT_TRUE(driver->Click("AdErrorOk"));
    EXPECT_FALSE(error->activeSelf());
}

TEST_F(AdsSetupTest, WithTheDevelopmentClientTheOfflineOfferDoublesTheAttention) {
    {
        // The variable is set only while Start runs; the offer is still there after the scope has
        // closed.
        ScopedEnvironment dev("ATTENTION_SPAN_DEV_ADS", "1");
        Start(kFifthNoon);
    }
    ASSERT_NE(driver->FindActive("IdleGainWatchAd"), nullptr);
    ASSERT_NE(IdleGain::Instance, nullptr);
    const double before = record().actualAttention, pending = IdleGain::Instance->gainedAttention;
    // 1000 seconds away times 2 per second.
    EXPECT_EQ(pending, 2000);
    ASSERT_TRUE(driver->Click("IdleGainWatchAd"));
    // The offer pays the pending 2000 twice, so the record grows by 4000.
    EXPECT_EQ(record().actualAttention, before + 2 * pending);
    EXPECT_EQ(driver->FindActive("IdleGainPanel"), nullptr);
    EXPECT_TRUE(CourtineHandler::Instance->adColdDown);
}
