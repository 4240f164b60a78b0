#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/PrestigeRecords.h"
#include "economy/PrestigeSystem.h"
#include "platform/Button.h"
#include "platform/Driver.h"
#include "platform/Text.h"
#include "progression/Statistics.h"
#include "services/RateOpenAndroid.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "state/StateFixture.h"

using namespace platform;

namespace {

// The state scene plus the prestige panel (hidden, with PrestigeSystem on it), a statistics panel and the
// rating prompt. Two resets are allowed: the first needs shop items 0 and 1 at their maximum (10 and 20)
// and job 1 done 3 times; the second items 0 to 2 and job 2 done 4 times.
struct PrestigeSystemTest : StateFixture {
    PrestigeSystem* prestige = nullptr;
    GameObject* prestigePanel = nullptr;
    Button* button = nullptr;
    Text* information = nullptr;
    Text* price = nullptr;
    Text* missing = nullptr;
    Text* shopHeading = nullptr;
    Text* items[3] = {};  // as many lines as the most demanding reset needs
    Text* job = nullptr;
    GameObject* statisticsPanel = nullptr;
    GameObject* ratingPanel = nullptr;
    Text* ratingText = nullptr;

    void Start(const PlayerStatsInstance& saved) {
        WriteSave(SaveCodec::ToJson(saved));
        EngineFolders keep = folders;
        driver = std::make_unique<Driver>(
            [&](Engine& engine) {
                engine.localization().LoadTable("en", R"json({"UsersNames":"a","LennyFaces":"b",
                    "PrestigeInformation":"Delete it all?","PrestigeShopInformation":"Max the shop first.",
                    "PrestigeWorkInformation":"Work more first.","RateGame":"Rate us!","RankName0":"Nobody",
                    "RankName2":"Somebody","UI_PrestigeNeedItems":"Maxed: {0}/{1}","UI_PrestigeNeedJob":"Job:",
                    "UI_PrestigeShifts":"{0}/{1} shifts","UI_PrestigeCostGrows":"grows","UI_PrestigeCostToGo":"{0} to go",
                    "UI_PrestigeAllDone":"All gone.","UI_ShopItemName0":"Bell","UI_ShopItemName1":"Phone",
                    "UI_ShopItemName2":"Lamp","UI_JobName1":"Intern","UI_JobName2":"Boss"})json");
                engine.localization().SetLanguage("en");
                Build(engine);
                BuildPrestige(engine);
            },
            keep);
        driver->SetClock(1767225600);
        driver->Load();
        driver->RunFrames(1);
    }

    void BuildPrestige(Engine& engine) {
        GameObject& root = *engine.scene().Find("Game");
        prestigePanel = &root.AddChild("PrestigePanel");
        prestigePanel->SetActive(false);
        prestigePanel->AddComponent<GuiHandle>();
        prestige = &prestigePanel->AddComponent<PrestigeSystem>();
        prestige->prestigePanel = prestigePanel;
        prestige->maxDeletedAccounts = 2;
        prestige->shopItems = {2, 3};
        prestige->maxBasicShopUpgrade = {10, 20, 30, 40};
        prestige->workIndex = {1, 2};
        prestige->workProgress = {3, 4};
        prestige->givedMaxLevels = {5, 7};
        prestige->raisedGains = {0.5f, 0.25f};
        prestige->shopMultipler = {0.1f, 0.2f};
        information = &prestigePanel->AddChild("Information").AddComponent<Text>();
        price = &prestigePanel->AddChild("Price").AddComponent<Text>();
        GameObject& reset = prestigePanel->AddChild("PrestigeDelete");
        button = &reset.AddComponent<Button>();
        button->AddListener([this] { prestige->DoPrestige(); });
        prestige->prestige = button;
        prestige->prestigeInformation = information;
        prestige->prestigeAttentionPrice = price;
        missing = &prestigePanel->AddChild("Missing").AddComponent<Text>();
        prestige->prestigeAttentionMissing = missing;
        shopHeading = &prestigePanel->AddChild("ShopHeading").AddComponent<Text>();
        prestige->shopRequirement = shopHeading;
        for (int i = 0; i < 3; ++i) {
            items[i] = &prestigePanel->AddChild("Item" + std::to_string(i)).AddComponent<Text>();
            prestige->itemRequirements.push_back(items[i]);
        }
        job = &prestigePanel->AddChild("Job").AddComponent<Text>();
        prestige->workRequirement = job;

        statisticsPanel = &root.AddChild("StatisticsPanel");
        statisticsPanel->SetActive(false);
        auto& statistics = statisticsPanel->AddComponent<Statistics>();
        for (size_t i = 0; i < statistics.statstic.size(); ++i)
            statistics.statstic[i] =
                &statisticsPanel->AddChild("Value" + std::to_string(i)).AddComponent<Text>();

        ratingPanel = &root.AddChild("RatingPanel");
        ratingPanel->SetActive(false);
        ratingText = &ratingPanel->AddChild("Prompt").AddComponent<Text>();
        root.AddComponent<RateOpenAndroid>().androidPanel = ratingPanel;
    }

    // A record that meets every requirement of reset d (d = 0 or 1), past the introduction.
    static PlayerStatsInstance Ready(int32_t d) {
        PlayerStatsInstance r = ReadyForReset(d);
        r.actualInformation = 3;
        return r;
    }

    void Open() { prestige->ShowPrestigePanel(); }

    // A requirement line as the panel shows it: met ones in green with a tick, the progress of missing
    // ones in red.
    static std::string Met(const std::string& what) { return "<color='#2e7d32'>✓ " + what + "</color>"; }
    static std::string Missing(const std::string& what, const std::string& progress) {
        return what + "  <color='#c0392b'>" + progress + "</color>";
    }
    static bool Shown(const Text* text) { return text->gameObject().activeSelf(); }
};

TEST_F(PrestigeSystemTest, TheCostIsTenHoursOfIdleAttentionAtBoosterOne) {
    // The cost's table is PrestigeRulesTest's; here the panel shows it.
    Start(Ready(0));
    Open();
    EXPECT_EQ(price->text, "540.00K");
}

TEST_F(PrestigeSystemTest, TheButtonNeedsTheShopTheJobAndTheAttention) {
    struct Case {
        const char* what;
        void (*change)(PlayerStatsInstance&);
        bool interactable;
        const char* message;
    };
    const Case cases[] = {
        {"all met", [](PlayerStatsInstance&) {}, true, "Delete it all?"},
        {"attention exactly the cost", [](PlayerStatsInstance& r) { r.actualAttention = 540000; }, true,
         "Delete it all?"},
        {"attention just below", [](PlayerStatsInstance& r) { r.actualAttention = 539999.99; }, false,
         "Delete it all?"},
        {"item 1 one level short", [](PlayerStatsInstance& r) { r.shopProgress[1] = 19; }, false,
         "Max the shop first."},
        {"item 2 is not needed yet", [](PlayerStatsInstance& r) { r.shopProgress[2] = 0; }, true,
         "Delete it all?"},
        {"job 1 one short", [](PlayerStatsInstance& r) { r.workProgress[1] = 2; }, false, "Work more first."},
        {"another job does not count",
         [](PlayerStatsInstance& r) { r.workProgress[1] = 0, r.workProgress[0] = 9; }, false,
         "Work more first."},
        {"shop and job both short",
         [](PlayerStatsInstance& r) { r.shopProgress[0] = 0, r.workProgress[1] = 0; }, false,
         "Max the shop first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(Ready(0));
        c.change(record());  // after the first tick, so the attention is exactly what the case says
        Open();
        EXPECT_TRUE(prestigePanel->activeInHierarchy());
        EXPECT_EQ(button->interactable, c.interactable);
        EXPECT_EQ(information->text, c.message);
        driver.reset();
    }
}

TEST_F(PrestigeSystemTest, ThePanelListsEachRequirementWithItsProgress) {
    PlayerStatsInstance saved = Ready(0);
    saved.shopProgress[1] = 12;
    saved.workProgress[1] = 2;
    saved.shopProgress[2] = 99;  // not asked for by the first reset
    Start(saved);
    Open();
    EXPECT_EQ(shopHeading->text, "<b>Maxed: 1/2</b>");
    EXPECT_EQ(items[0]->text, Met("Bell  10/10"));
    EXPECT_EQ(items[1]->text, Missing("Phone", "12/20"));
    EXPECT_FALSE(Shown(items[2]));
    EXPECT_EQ(job->text, "<b>Job:</b> " + Missing("Intern", "2/3 shifts"));
    driver.reset();

    // The second reset asks for three items at the maxima the first one raised, and another job.
    saved = Ready(1);
    saved.workProgress[2] = 9;
    Start(saved);
    Open();
    EXPECT_EQ(shopHeading->text, "<b>Maxed: 3/3</b>");
    EXPECT_EQ(items[1]->text, Met("Phone  25/25"));
    EXPECT_TRUE(Shown(items[2]));
    EXPECT_EQ(items[2]->text, Met("Lamp  35/35"));
    EXPECT_EQ(job->text, "<b>Job:</b> " + Met("Boss  4/4 shifts"));  // shifts past the goal count as the goal
}

TEST_F(PrestigeSystemTest, TheCostSaysWhatIsMissingAndNeverShowsAFreeReset) {
    struct Case {
        const char* what;
        double idleGain, attention;
        int32_t resets;
        const char* price;
        const char* missing;
    };
    const Case cases[] = {
        {"enough attention", 10, 600000, 0, "540.00K", ""},
        {"exactly the cost", 10, 540000, 0, "540.00K", ""},
        {"short of it", 10, 500000, 0, "540.00K", "40.00K to go"},
        {"no idle gain yet", 0, 0, 0, "grows", ""},
        {"at the limit nothing is missing", 10, 0, 2, "540.00K", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerStatsInstance saved = Ready(0);
        saved.actualAttenionIdleGain = c.idleGain;
        saved.deletedAccounts = c.resets;
        Start(saved);
        record().actualAttention = c.attention;  // after the first tick
        Open();
        EXPECT_EQ(price->text, c.price);
        EXPECT_EQ(missing->text, c.missing);
        driver.reset();
    }
}

// The panel stays open while the player earns and works: the missing attention, the button, the ticks
// and the explanation follow the record instead of keeping what they said when it opened.
TEST_F(PrestigeSystemTest, AnOpenPanelFollowsTheAttentionAndTheRequirements) {
    PlayerStatsInstance saved = Ready(0);
    saved.workProgress[1] = 2;
    Start(saved);
    record().actualAttention = 300000;
    Open();
    EXPECT_EQ(missing->text, "240.00K to go");
    EXPECT_EQ(information->text, "Work more first.");
    EXPECT_FALSE(button->interactable);

    record().actualAttention = 539000;
    driver->RunFrames(1);
    EXPECT_EQ(missing->text, "1.00K to go");

    // The shift that ends under the open panel completes the job.
    record().workProgress[1] = 3;
    driver->RunFrames(1);
    EXPECT_EQ(job->text, "<b>Job:</b> " + Met("Intern  3/3 shifts"));
    EXPECT_EQ(information->text, "Delete it all?");
    EXPECT_FALSE(button->interactable);  // still 1K short

    // A minute of idle gain (15 a second) covers the rest: nothing is missing and the reset can be done.
    driver->Advance(70);
    EXPECT_GE(record().actualAttention, 540000);
    EXPECT_EQ(missing->text, "");
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(price->text, "540.00K");

    // A cost that grows under the panel (a booster bought meanwhile) is shown and asked for at once.
    record().idleAttentionBooster = 3;
    driver->RunFrames(1);
    EXPECT_EQ(price->text, "1.08M");
    EXPECT_FALSE(button->interactable);
    EXPECT_NE(missing->text, "");
}

TEST_F(PrestigeSystemTest, EachResetAsksForTheMaximaRaisedByTheEarlierOnes) {
    PlayerStatsInstance saved = Ready(1);
    Start(saved);
    Open();
    EXPECT_TRUE(button->interactable);
    driver.reset();

    // The basic maxima alone are not enough after the first reset added 5 levels.
    saved.shopProgress = {10, 20, 30};
    Start(saved);
    Open();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(information->text, "Max the shop first.");
}

TEST_F(PrestigeSystemTest, AtTheLimitThePanelExplainsAndNothingCanBeDone) {
    PlayerStatsInstance saved = Ready(1);
    saved.deletedAccounts = 2;
    saved.shopProgress.fill(0);
    Start(saved);
    Open();
    EXPECT_EQ(information->text, "Delete it all?");
    EXPECT_FALSE(button->interactable);
    // No requirement is left to list; the heading says so.
    EXPECT_EQ(shopHeading->text, "All gone.");
    EXPECT_FALSE(Shown(items[0]));
    EXPECT_FALSE(Shown(job));
    const PlayerStatsInstance before = record();
    prestige->DoPrestige();
    EXPECT_EQ(record(), before);
}

// What the reset clears and keeps is PrestigeRulesTest's; here the button resets the live record and
// the panel closes.
TEST_F(PrestigeSystemTest, TheButtonResetsTheAccountAndClosesThePanel) {
    PlayerStatsInstance saved = Ready(0);
    saved.actualCash = 12345;
    saved.ratedGame = 2;
    Start(saved);
    Open();
    ASSERT_TRUE(button->interactable);
    ASSERT_TRUE(driver->Click("PrestigeDelete"));
    EXPECT_EQ(record().deletedAccounts, 1);
    EXPECT_EQ(record().givedMaxUpgradeLevels, 5);
    EXPECT_EQ(record().shopProgress[0], 0);
    EXPECT_EQ(record().actualAttention, 0);
    EXPECT_EQ(record().actualCash, 12345);
    EXPECT_FALSE(prestigePanel->activeInHierarchy());
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(ratingPanel->activeInHierarchy());  // the store page was visited already
}

TEST_F(PrestigeSystemTest, TheRatingPromptFollowsEveryResetUntilTheStoreWasVisited) {
    for (int32_t rated : {0, 1}) {
        SCOPED_TRACE(rated);
        PlayerStatsInstance saved = Ready(0);
        saved.ratedGame = rated;
        Start(saved);
        ASSERT_FALSE(ratingPanel->activeInHierarchy());
        Open();
        ASSERT_TRUE(driver->Click("PrestigeDelete"));
        EXPECT_TRUE(ratingPanel->activeInHierarchy());
        EXPECT_EQ(ratingText->text, "Rate us!");
        EXPECT_EQ(record().ratedGame, 1);
        driver.reset();
    }
}

TEST_F(PrestigeSystemTest, AnOpenStatisticsPanelShowsTheResetGainsAtOnce) {
    PlayerStatsInstance saved = Ready(0);
    saved.actualAttentionClickGain = 50;
    saved.actualRank = 2;
    saved.ratedGame = 2;
    Start(saved);
    statisticsPanel->SetActive(true);
    Statistics& statistics = *Statistics::Instance;
    EXPECT_EQ(statistics.statstic[3]->text, "50.00 <size='14'>/c</size>");
    Open();
    ASSERT_TRUE(driver->Click("PrestigeDelete"));
    EXPECT_EQ(statistics.statstic[2]->text, "0.00 <size='14'>/s</size>");
    EXPECT_EQ(statistics.statstic[3]->text, "1.50 <size='14'>/c</size>");  // 1 a press × the click booster
    EXPECT_EQ(statistics.statstic[5]->text, "2.00<size='14'>\u00d7</size>");
}

TEST_F(PrestigeSystemTest, ShortArraysBlockTheResetInsteadOfReadingPastThem) {
    PlayerStatsInstance saved = Ready(1);
    Start(saved);
    prestige->workProgress = {3};  // a scene that forgot the second reset's entry
    Open();
    EXPECT_FALSE(button->interactable);
    const PlayerStatsInstance before = record();
    prestige->DoPrestige();
    EXPECT_EQ(record(), before);
}

}  // namespace
