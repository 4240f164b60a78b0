/*
 * Checks the rating prompt over a saved rich player: it opens at start and marks the record with
 * 1, and only the store button raises that to 2 and opens a page.
 */
#include <gtest/gtest.h>

#include "scene/SavedSceneFixture.h"

using namespace platform;

namespace {

using RatingScreenTest = SavedSceneFixture;

TEST_F(RatingScreenTest, ARichPlayerIsAskedOnceAndTheStoreButtonOpensTheStorePage) {
    save.actualAttention = 2e6;
    Start();
    ASSERT_NE(driver->FindActive("RatingPanel"), nullptr);
    EXPECT_EQ(TextOf("RatingText"), GameManagear::TranslateText("RateGame"));
    EXPECT_FALSE(TextOf("RatingText").empty());
    EXPECT_EQ(record().ratedGame, 1);
    ASSERT_TRUE(driver->ClickWhenReady("RatingRateNow"));
    EXPECT_EQ(driver->FindActive("RatingPanel"), nullptr);
    EXPECT_EQ(record().ratedGame, 2);
    const auto& opened = driver->engine().application().openedUrls;
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(opened[0].rfind("https://play.google.com/", 0), 0u) << opened[0];
}

TEST_F(RatingScreenTest, LaterAndTheCloseControlOnlyCloseThePrompt) {
    for (const char* control : {"RatingLater", "RatingPanelClose"}) {
        SCOPED_TRACE(control);
        save.actualAttention = 2e6;
        Start();
        ASSERT_TRUE(driver->ClickWhenReady(control));
        EXPECT_EQ(driver->FindActive("RatingPanel"), nullptr);
        EXPECT_EQ(record().ratedGame, 1);
        EXPECT_TRUE(driver->engine().application().openedUrls.empty());
        // The next Start writes save again, still unrated, so the prompt opens for the second
        // control too.
        driver.reset();
    }
}

}  // namespace
