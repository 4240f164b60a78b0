/*
 * Follows the daily reward from its button on the main screen to the prize panel and the claim,
 * with and without an ad offer. The listed amount is read from DailyReward while the panel is open
 * and then compared with the growth of the saved attention. A plain claim pays it once, the
 * watched offer twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "events/DailyReward.h"
#include "platform/Button.h"
#include "scene/SavedSceneFixture.h"
#include "scene/ScopedEnvironment.h"
#include "services/CourtineHandler.h"

namespace {

constexpr int64_t kFifthNoon = 1767614400;  // Monday 5 January 2026, 12:00 UTC

struct DailyRewardScreenTest : SavedSceneFixture {
    DailyRewardScreenTest() {
        save.actualAttenionIdleGain = 1;  // the prize button shows from 1 attention per second
        // The last visit equals the start time used by the tests, so no time has passed offline.
        save.lastTime = kFifthNoon;
    }
};

}  // namespace

TEST_F(DailyRewardScreenTest, TheRevealedButtonOpensThePrizeAndTheClaimHidesIt) {
    Start(kFifthNoon);
    ASSERT_NE(driver->FindActive("DailyRewardButton"), nullptr);
    ASSERT_TRUE(driver->Click("DailyRewardButton"));
    ASSERT_NE(driver->FindActive("PrizePanel"), nullptr);
    EXPECT_EQ(TextOf("PrizeText").rfind(GameManagear::TranslateText("DailyReward"), 0), 0u)
        << TextOf("PrizeText");
    // The desktop build has no advertising client: no offer to double the prize.
    EXPECT_EQ(driver->FindActive("PrizeWatchAd"), nullptr);

    ASSERT_NE(DailyReward::Instance, nullptr);
    // Both values are taken before the click, because the claim changes the record.
    const double before = record().actualAttention, listed = DailyReward::Instance->listedAttention();
    EXPECT_GE(listed, 0);
    ASSERT_TRUE(driver->Click("PrizeClaim"));
    EXPECT_EQ(record().actualAttention, before + listed);
    // The claim stores the day of the month, 5 for 5 January.
    EXPECT_EQ(record().dailyRewardDay, 5);
    EXPECT_EQ(driver->FindActive("PrizePanel"), nullptr);
    // The panel closes with the click itself, but the button is checked only after further frames
    // have run.
    driver->RunFrames(2);
    EXPECT_EQ(driver->FindActive("DailyRewardButton"), nullptr);
}

TEST_F(DailyRewardScreenTest, WithTheDevelopmentClientTheOfferDoublesThePrize) {
    ScopedEnvironment dev("ATTENTION_SPAN_DEV_ADS", "1");
    Start(kFifthNoon);
    ASSERT_TRUE(driver->Click("DailyRewardButton"));
    ASSERT_NE(driver->FindActive("PrizeWatchAd"), nullptr);
    const double before = record().actualAttention, listed = DailyReward::Instance->listedAttention();
    ASSERT_TRUE(driver->Click("PrizeWatchAd"));
    // A listed prize of 300, for example, must add 600.
    EXPECT_EQ(record().actualAttention, before + 2 * listed);
    EXPECT_EQ(driver->FindActive("PrizePanel"), nullptr);
    EXPECT_TRUE(CourtineHandler::Instance->adColdDown);
}
