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
    EXPECT_EQ(TextOf("StatisticsRow1Value"), "0.13 <size='10'>/s</size>");
    EXPECT_EQ(TextOf("StatisticsRow3Value"), "42.00 <size='10'>/c</size>");
    EXPECT_EQ(TextOf("StatisticsRow6Value"), "tester");
    EXPECT_EQ(TextOf("StatisticsRow6Caption"), GameManagear::TranslateText("UI_StatNick"));
}

// A nick made of markup is drawn as the characters the player typed, at the label's own size, in the
// window and in the browser alike (both lay out the draw list's text with the same parser).
TEST_F(StatisticsScreenTest, ANickOfMarkupIsShownAsTyped) {
    const std::string nick = "<size=300>w</size>";
    save.characterNick = nick;
    Start();
    CloseMessages();
    ASSERT_TRUE(driver->Click("StatisticsButton"));
    EXPECT_EQ(TextOf("StatisticsRow6Value"), nick);
    const app::DrawList list = app::DrawList::Collect(driver->scene(), app::Layout(1920, 1080), {});
    std::vector<std::vector<app::TextRun>> shown;
    for (const app::DrawItem& item : list.items()) {
        if (item.kind == app::DrawKind::Label && app::RichText::PlainText(item.text) == nick)
            shown.push_back(app::RichText::Parse(item.text));
    }
    ASSERT_EQ(shown.size(), 1u) << "the nick is not drawn as its own characters";
    EXPECT_EQ(shown[0], (std::vector<app::TextRun>{app::TextRun{nick, false, false, std::nullopt, std::nullopt}}));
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
    ASSERT_TRUE(driver->Click("StatisticsShowFaces"));
    ASSERT_NE(driver->FindActive("InformationPanel"), nullptr);
    EXPECT_EQ(TextOf("InformationPanelText"), GameManagear::TranslateText("UI_FacesComingSoon"));
    EXPECT_FALSE(TextOf("InformationPanelText").empty());
}

}  // namespace
