#include <gtest/gtest.h>

#include "economy/WorkHandle.h"
#include "scene/SavedSceneFixture.h"

using EconomyFlowTest = SavedSceneFixture;

// A new player creates a character, clicks, buys a shop level, takes a course and goes to work; the save
// holds all of it, and the shift's countdown goes on after a restart.
TEST_F(EconomyFlowTest, ANewPlayerClicksShopsStudiesAndWorksAndTheSaveKeepsIt) {
    const int64_t start = 1767272400;
    Start(start, false);
    driver->engine().random().Seed(11);
    // The new game begins with the character, then the introduction's messages.
    ASSERT_TRUE(driver->Click("Portrait1"));
    ASSERT_TRUE(driver->Type("NickField", "Clicker"));
    ASSERT_TRUE(driver->Type("CityField", "Gdańsk"));
    driver->RunFrames(1);
    ASSERT_TRUE(driver->Click("CreateCharacterButton"));
    for (int i = 0; i < 5; ++i) {
        driver->RunFrames(1);
        CloseMessages();
    }
    ASSERT_EQ(GameManagear::Instance->guiActivated, 0);

    // Clicking, closing each joke as it comes, until a shop level and a course are affordable.
    int presses = 0;
    while ((record().actualAttention < 200 || record().actualCash < 100) && presses < 5000) {
        ASSERT_TRUE(driver->Press("ClickObject"));
        ++presses;
        CloseMessages();
    }
    ASSERT_GE(record().actualCash, 100) << "the click cash bonus pays within " << presses << " presses";
    EXPECT_EQ(record().actualClicks, presses);
    EXPECT_GE(record().actualClickJoke, 2);

    ASSERT_TRUE(driver->Click("ShopButton"));
    ASSERT_TRUE(driver->Click("ShopItem0Open"));
    driver->RunFrames(1);
    ASSERT_TRUE(driver->Click("ShopBuyButton"));
    EXPECT_EQ(record().shopProgress[0], 1);
    CloseMessages();

    const double cashBeforeStudy = record().actualCash;
    ASSERT_TRUE(driver->Click("StudyButton"));
    driver->RunFrames(1);
    ASSERT_TRUE(driver->Click("StudyBuy0"));
    EXPECT_EQ(record().studyProgress[0], 1);
    EXPECT_EQ(record().actualCash, cashBeforeStudy - 100);
    EXPECT_NE(driver->FindActive("Notice"), nullptr) << "the course tells its story";
    EXPECT_EQ(driver->FindActive("InformationPanel"), nullptr) << "in a notice that needs no closing";
    CloseMessages();

    ASSERT_TRUE(driver->Click("WorkButton"));
    driver->RunFrames(1);
    ASSERT_TRUE(driver->Click("WorkGo0"));
    const int64_t deadline = record().secondsInWorkLeft;
    EXPECT_TRUE(record().workInProgress);
    EXPECT_GT(deadline, start);
    EXPECT_NE(driver->FindActive("Notice"), nullptr) << "the shift's story; the job list stays open";
    driver->RunFrames(1);
    EXPECT_FALSE(driver->FindActive("WorkGo0")->GetComponent<platform::Button>()->interactable);
    // The running job counts down; a job still locked says so, not that a shift is on.
    EXPECT_EQ(TextOf("WorkGo0Label"),
              WorkHandle::FormatTimeSpan(static_cast<float>(deadline - GameManagear::GetActualTime())));
    EXPECT_EQ(TextOf("WorkGo1Label"), GameManagear::TranslateText("Locked"));
    EXPECT_FALSE(TextOf("WorkGo1Label").empty());
    CloseMessages();

    PlayerStatsInstance played = record();
    driver->Quit();
    auto saved = SaveCodec::FromJson(ReadSave());
    ASSERT_TRUE(saved.record) << saved.error;
    const PlayerStatsInstance& s = *saved.record;
    EXPECT_EQ(s.characterNick, "clicker");
    EXPECT_EQ(s.actualClicks, presses);
    EXPECT_EQ(s.shopProgress[0], 1);
    EXPECT_GT(s.actualAttentionClickGain + s.actualAttenionIdleGain + s.actualCashIdleGain, 1.0);
    EXPECT_EQ(s.studyProgress[0], 1);
    EXPECT_EQ(s.clickAttentionBooster, played.clickAttentionBooster);
    EXPECT_GT(s.clickAttentionBooster, 1.0f);
    EXPECT_EQ(s.workProgress[0], 1);
    EXPECT_EQ(s.totalWorkProgress, 1);
    EXPECT_TRUE(s.workInProgress);
    EXPECT_EQ(s.secondsInWorkLeft, deadline);
    EXPECT_EQ(s.actualCash, played.actualCash);
    EXPECT_EQ(s.actualAttention, played.actualAttention);

    // Back half way through the shift: it is still running and counts down.
    driver.reset();
    save = s;
    const int64_t back = start + (deadline - start) / 2;
    ASSERT_GT(deadline, back);
    Start(back);
    CloseMessages();
    ASSERT_TRUE(driver->Click("WorkButton"));
    driver->RunFrames(1);
    EXPECT_EQ(TextOf("WorkGo0Label"), WorkHandle::FormatTimeSpan(static_cast<float>(deadline - back)));
}
