#include <gtest/gtest.h>

#include "platform/Driver.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "progression/RankRules.h"
#include "progression/UnlocksFixture.h"
#include "scene/GameScene.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

// The real game scene from the real content, run headless from a fresh save.
struct NewGameFixture : ::testing::Test {
    std::vector<std::string> problems;
    Driver driver{
        [this](Engine& engine) { problems = GameScene::Build(engine, GameScene::DefaultContentFolder()); }};
    int64_t now = LocalUnix(2026, 3, 10, 14);  // an ordinary afternoon

    void SetUp() override {
        ASSERT_TRUE(problems.empty()) << problems.front();
        driver.SetClock(now);
        driver.Load();
        driver.RunFrames(2);
    }
    std::string TextOf(const std::string& name) {
        GameObject* object = driver.FindActive(name);
        return object ? object->GetComponent<Text>()->text : "<" + name + " not shown>";
    }
    bool Shown(const std::string& name) { return driver.FindActive(name) != nullptr; }
    static std::string T(const std::string& key) { return GameManagear::TranslateText(key); }
    // Closes the message panels a step may have opened (a click joke, a work story).
    void CloseMessages() {
        for (const char* panel : {"InformationPanel", "GainInformationPanel"}) {
            if (Shown(panel)) driver.ClickWhenReady(std::string(panel) + "Close");
        }
        driver.RunFrames(1);
    }
    PlayerStatsInstance& record() { return *PlayerStats::Instance; }
};

}  // namespace

using ProgressionScreenTest = NewGameFixture;

TEST_F(ProgressionScreenTest, ANewGameGoesFromCharacterCreationToRankOne) {
    // The character comes first: the panel is open and holds the phone back.
    ASSERT_TRUE(Shown("CreateCharacterPanel"));
    EXPECT_FALSE(Shown("CreateCharacterPanelClose"));
    driver.Press("ClickObject");
    EXPECT_EQ(record().actualClicks, 0);
    driver.PressBack();  // the panel stays: a new game needs a character
    ASSERT_TRUE(Shown("CreateCharacterPanel"));

    driver.Type("NickField", "Admin");
    driver.Type("CityField", "RADOM");
    driver.RunFrames(1);
    EXPECT_FALSE(driver.Click("CreateCharacterButton"));  // no portrait yet
    ASSERT_TRUE(driver.Click("Portrait3"));
    driver.RunFrames(1);
    ASSERT_TRUE(driver.Click("CreateCharacterButton"));
    EXPECT_EQ(TextOf("CharacterMessage"), T("NormalCity"));
    driver.Type("CityField", "Kraków");
    ASSERT_TRUE(driver.Click("CreateCharacterButton"));
    EXPECT_FALSE(Shown("CreateCharacterPanel"));
    EXPECT_EQ(record().characterNick, "admin");
    EXPECT_EQ(record().characterCity, "kraków");
    EXPECT_EQ(record().characterId, 3);
    EXPECT_EQ(record().gender, "Male");

    // The introduction: a greeting for the nick, then the tip.
    driver.RunFrames(1);
    EXPECT_EQ(TextOf("InformationPanelText"), T("Information1") + "  " + T("admin"));
    CloseMessages();
    EXPECT_EQ(TextOf("InformationPanelText"), T("Information2"));
    CloseMessages();
    EXPECT_FALSE(Shown("InformationPanel"));
    EXPECT_EQ(record().actualInformation, 3);

    // The badge shows the rank and tells what the next one needs.
    EXPECT_EQ(TextOf("RankNameText"), T("RankName0"));
    ASSERT_TRUE(driver.Click("RankBadge"));
    EXPECT_EQ(TextOf("InformationPanelText"), "<b>" + T("RankName0") + "</b>\n" + T("UI_RankGoal0"));
    CloseMessages();

    for (int i = 0; i < 30; ++i) {
        driver.Press("ClickObject");
        CloseMessages();
    }
    EXPECT_EQ(record().actualClicks, 30);

    // Ten shifts of the first job, each ended by the clock.
    ASSERT_TRUE(driver.Click("WorkButton"));
    for (int shift = 0; shift < 10; ++shift) {
        ASSERT_TRUE(driver.Click("WorkGo0")) << shift;
        CloseMessages();
        now += 3600;
        driver.SetClock(now);
        driver.RunFrames(2);  // the job sees the end of the shift, then frees its button
    }
    EXPECT_EQ(record().workProgress[0], 10);
    driver.Click("WorkPanelClose");
    driver.RunFrames(1);
    EXPECT_EQ(record().actualRank, 0);
    EXPECT_FALSE(Shown("RisikActionsButton"));

    // The rest of a long session of presses, then the promotion.
    record().actualAttention = 100000;
    driver.RunFrames(1);
    EXPECT_EQ(record().actualRank, 1);
    EXPECT_EQ(TextOf("InformationPanelText"), T("RankInformation0"));
    EXPECT_EQ(record().clickAttentionBooster, 1.0f + 0.1f);
    EXPECT_EQ(record().idleAttentionBooster, 1.0f + 0.1f);
    EXPECT_EQ(record().maxIdeGainDay, 2);
    CloseMessages();
    EXPECT_TRUE(Shown("RisikActionsButton"));  // from the frame after the raise
    EXPECT_EQ(TextOf("RankNameText"), T("RankName1"));
    EXPECT_EQ(driver.FindActive("RankBadge")->GetComponent<Image>()->picture, "rank1");
}

TEST_F(ProgressionScreenTest, TheRankBarShowsTheWayToTheNextRank) {
    CloseMessages();
    struct Case {
        int32_t rank;
        double attention;
        int32_t shifts;  // of the job the next rank asks for
        const char* text;
        float done;
    };
    const Case cases[] = {
        {0, 25000, 0, "75.00K to go", 0.25f},
        {0, 100000, 3, "Shifts: 3/10", 0.3f},
        {2, 1e9, 5, "Prestige: 0/1", 0},
        {5, 0, 0, "Top of the ladder", 1},
    };
    for (const Case& c : cases) {
        record().actualRank = c.rank;
        record().actualAttention = c.attention;
        record().workProgress.fill(0);
        if (c.rank < 5) record().workProgress[RankRules::ForRank(c.rank).workIndex] = c.shifts;
        driver.RunFrames(1);
        EXPECT_EQ(record().actualRank, c.rank) << "no requirement is met, so no raise";
        EXPECT_EQ(TextOf("RankProgressText"), c.text);
        const Scene::Rect bar = Scene::CanvasRect(*driver.FindActive("RankProgressBar"));
        const Scene::Rect fill = Scene::CanvasRect(*driver.FindActive("RankProgressFill"));
        EXPECT_NEAR(fill.w, bar.w * c.done, 0.01f) << c.text;
        EXPECT_NEAR(fill.x - fill.w / 2, bar.x - bar.w / 2, 0.01f) << "grows from the left edge";
    }
}

TEST_F(ProgressionScreenTest, TheRankNameAndProgressStayInsideTheOutlinesOfTheirPlates) {
    // The plate's picture draws its outline 4 to 100 of 112 units down, 5 units thick; a line of text
    // reaches about 0.58 of its font size above and below its middle (ascenders to descenders), and keeps
    // a few canvas units clear of the outline.
    constexpr float kOutlineTop = 6.5f / 112, kOutlineBottom = 97.5f / 112, kHalfLine = 0.58f;
    constexpr float kClearance = 3;
    struct Case {
        const char* plate;
        const char* part;
    };
    for (Case c : {Case{"RankNamePlate", "RankNameText"}, Case{"RankProgressPlate", "RankProgressText"},
                   Case{"RankProgressPlate", "RankProgressBar"}}) {
        const Scene::Rect plate = Scene::CanvasRect(*driver.FindActive(c.plate));
        const float top = plate.y + plate.h / 2, insideTop = top - plate.h * kOutlineTop - kClearance,
                    insideBottom = top - plate.h * kOutlineBottom + kClearance;
        GameObject& part = *driver.FindActive(c.part);
        const Scene::Rect box = Scene::CanvasRect(part);
        const Text* text = part.GetComponent<Text>();
        const float half = text ? kHalfLine * static_cast<float>(text->fontSize) : box.h / 2;
        EXPECT_LE(box.y + half, insideTop) << c.part << " reaches over the top of " << c.plate;
        EXPECT_GE(box.y - half, insideBottom) << c.part << " reaches over the bottom of " << c.plate;
    }
}

TEST_F(ProgressionScreenTest, NightDressesTheScreenAndTheNightListPays) {
    EXPECT_EQ(driver.FindActive("Background")->GetComponent<SpriteRenderer>()->picture, "backgroundDay");
    EXPECT_FALSE(Shown("NightIcon"));
    driver.Click("Portrait0");
    driver.Type("NickField", "ola");
    driver.Type("CityField", "Gdańsk");
    driver.RunFrames(1);
    ASSERT_TRUE(driver.Click("CreateCharacterButton"));
    driver.RunFrames(1);
    CloseMessages();  // the two introduction messages
    CloseMessages();
    ASSERT_FALSE(Shown("InformationPanel"));
    record().actualAttenionIdleGain = 2;

    driver.SetClock(LocalUnix(2026, 3, 11, 3, 0, 0));
    driver.RunFrames(1);
    EXPECT_EQ(driver.FindActive("Background")->GetComponent<SpriteRenderer>()->picture, "backgroundNight");
    EXPECT_TRUE(Shown("NightIcon"));
    ASSERT_TRUE(Shown("NightList"));
    EXPECT_EQ(record().nightClickMultipler, 2.0f);
    double before = record().actualAttention;
    ASSERT_TRUE(driver.Click("NightList"));
    EXPECT_EQ(record().actualAttention,
              before + 2 * static_cast<double>(record().idleAttentionBooster) * 1200);
    EXPECT_FALSE(Shown("NightList"));
    EXPECT_EQ(TextOf("InformationPanelText").rfind(T("NightList") + "\n", 0), 0u);
}

TEST_F(ProgressionScreenTest, FeatureControlsAppearWhenUnlocksRevealsThem) {
    EXPECT_TRUE(Shown("QuestButton"));  // a new game has quests to do
    EXPECT_FALSE(Shown("DailyRewardButton"));
    EXPECT_FALSE(Shown("QuestionButton"));
    EXPECT_FALSE(Shown("RisikActionsButton"));
    record().actualAttenionIdleGain = 1;
    record().actualRank = 1;
    driver.RunFrames(1);  // even behind the open character panel
    EXPECT_TRUE(Shown("DailyRewardButton"));
    EXPECT_TRUE(Shown("RisikActionsButton"));
    EXPECT_FALSE(Shown("QuestionButton"));  // the quiz is Polish only
}
