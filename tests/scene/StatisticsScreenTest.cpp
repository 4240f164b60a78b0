/*
 * Drives the statistics panel in a started game and reads back the texts it shows. The first test
 * fills the save record before Start(), so that the rows have known values to show. The second
 * works through the live Statistics instance and takes its collection panel away, to reach both
 * answers of the faces control.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/DrawList.h"
#include "frontend/RichText.h"
#include "progression/Statistics.h"
#include "scene/SavedSceneFixture.h"

using namespace platform;

namespace {

using StatisticsScreenTest = SavedSceneFixture;

TEST_F(StatisticsScreenTest, TheFeatureButtonOpensThePanelWithTheRecordsValues) {
    save.actualRank = 1;
    save.actualAttentionClickGain = 42;
    save.actualCashIdleGain = 0.125;
    Start();
    CloseMessages();
    ASSERT_TRUE(driver->Click("StatisticsButton"));
    ASSERT_NE(driver->FindActive("StatisticsPanel"), nullptr);
    EXPECT_EQ(TextOf("StatisticsRow0Value"), GameManagear::TranslateText("RankName1"));
    // 0.125 is exact in binary, so this is a true half and rounds away from zero to 0.13.
    EXPECT_EQ(TextOf("StatisticsRow1Value"), "0.13 <size='14'>/s</size>");
    EXPECT_EQ(TextOf("StatisticsRow3Value"), "42.00 <size='14'>/c</size>");
    EXPECT_EQ(TextOf("StatisticsRow6Value"), "tester");
    EXPECT_EQ(TextOf("StatisticsRow6Caption"), GameManagear::TranslateText("UI_StatNick"));
}

TEST_F(StatisticsScreenTest, TheFacesControlOpensTheCollectionOrSaysItIsComing) {
    Start();
    CloseMessages();
    ASSERT_TRUE(driver->Click("StatisticsButton"));
    Statistics* statistics = Statistics::Instance;
    ASSERT_NE(statistics, nullptr);
    if (statistics->lennyPanel) {
        ASSERT_TRUE(driver->Click("StatisticsShowFaces"));
        EXPECT_TRUE(statistics->lennyPanel->activeInHierarchy());
        statistics->lennyPanel->SetActive(false);
    }
    // Without a collection in the scene the control tells the player it is on its way.
    statistics->lennyPanel = nullptr;
    // The statistics panel is still open here, so the same control can be pressed again.
    ASSERT_TRUE(driver->Click("StatisticsShowFaces"));
    ASSERT_NE(driver->FindActive("InformationPanel"), nullptr);
    EXPECT_EQ(TextOf("InformationPanelText"), GameManagear::TranslateText("UI_FacesComingSoon"));
    // The comparison above would also hold if both texts were empty.
    EXPECT_FALSE(TextOf("InformationPanelText").empty());
}

}  // namespace
