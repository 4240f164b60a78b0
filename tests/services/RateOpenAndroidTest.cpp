/*
 * Checks when the rating prompt opens by itself and what each way of closing it leaves in the
 * save. Start writes a save, builds the scene with the prompt panel and runs one frame, after
 * which the start-up decision can be read from the panel and the record. In ratedGame, 1 is stored
 * once the prompt has been opened and 2 once the store page was chosen. The save is read during
 * loading, so it has to be written before the driver starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Driver.h"
#include "platform/Text.h"
#include "services/RateOpenAndroid.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "state/StateFixture.h"

using namespace platform;

namespace {

// The state scene plus the rating prompt: a hidden panel whose first text is the prompt.
struct RateOpenAndroidTest : StateFixture {
    GameObject* panel = nullptr;
    Text* prompt = nullptr;

    // Replaces the driver with one whose player has the given attention and rating state; amazon
    // selects which of the two store addresses the button should use.
    void Start(double attention, int32_t ratedGame, bool amazon = false) {
        PlayerStatsInstance saved;
        saved.actualInformation = 3;  // past the introduction, whose panels would hold saving back
        saved.actualAttention = attention;
        saved.ratedGame = ratedGame;
        WriteSave(SaveCodec::ToJson(saved));
        // The new driver gets the same folders the save was just written to, otherwise loading
        // would not find it.
        EngineFolders keep = folders;
        driver = std::make_unique<Driver>(
            [&](Engine& engine) {
                engine.localization().LoadTable(
                    "en", R"({"UsersNames":"a","LennyFaces":"b","RateGame":"Rate us!"})");
                engine.localization().SetLanguage("en");
                Build(engine);
                GameObject& root = *engine.scene().Find("Game");
                root.GetComponent<GameManagear>()->amazonCompile = amazon;
                panel = &root.AddChild("RatingPanel");
                panel->SetActive(false);
                panel->AddComponent<GuiHandle>();
                prompt = &panel->AddChild("Prompt").AddComponent<Text>();
                panel->AddChild("Title").AddComponent<Text>().text = "title";
                // The panel and addresses are filled in while the scene is being built, before
                // Load lets the component start and decide whether to open the prompt.
                auto& rate = root.AddComponent<RateOpenAndroid>();
                rate.androidPanel = panel;
                rate.androidStoreUrl = "https://store.example/main";
                rate.amazonStoreUrl = "https://store.example/amazon";
            },
            keep);
        driver->Load();
        driver->RunFrames(1);
    }
    bool Shown() const { return panel->activeInHierarchy(); }
    std::vector<std::string>& opened() { return driver->engine().application().openedUrls; }
};

TEST_F(RateOpenAndroidTest, AtStartOnlyAMillionAttentionNeverAskedOpensThePrompt) {
    struct Case {
        double attention;
        int32_t rated;
        bool shown;
    };
    // The limit is inclusive: 1000000 opens the prompt and 999999.99 does not. Above it, ratedGame
    // 1 or 2 keeps the prompt closed, while -1 still counts as not yet asked.
    for (Case c : {Case{1000000, 0, true}, Case{999999.99, 0, false}, Case{5e9, 1, false},
                   Case{5e9, 2, false}, Case{5e9, -1, true}}) {
        SCOPED_TRACE(std::to_string(c.attention) + " rated " + std::to_string(c.rated));
        Start(c.attention, c.rated);
        EXPECT_EQ(RateOpenAndroid::Instance,
                  GameManagear::Instance->gameObject().GetComponent<RateOpenAndroid>());
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(prompt->text, c.shown ? "Rate us!" : "");
        // Opening by itself already stores 1, so a player who ignores the prompt is not asked at
        // the next start; a prompt that stays closed leaves the value as it was.
        EXPECT_EQ(record().ratedGame, c.shown ? 1 : c.rated);
        driver.reset();
    }
}

TEST_F(RateOpenAndroidTest, OpeningTogglesThePromptAndAlwaysMarksThePlayerAsked) {
    Start(10, 1);
    RateOpenAndroid::Instance->OpenRateAndroidPanel();
    EXPECT_TRUE(Shown());
    // Clearing the mark between the calls shows that the closing call writes 1 too, and not just
    // the opening one.
    record().ratedGame = 0;
    RateOpenAndroid::Instance->OpenRateAndroidPanel();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(record().ratedGame, 1);
}

TEST_F(RateOpenAndroidTest, TheStoreButtonOpensTheStorePageOfTheBuildAndClosesThePrompt) {
    for (bool amazon : {false, true}) {
        SCOPED_TRACE(amazon);
        Start(2e6, 0, amazon);
        ASSERT_TRUE(Shown());
        RateOpenAndroid::Instance->MarketOpen();
        EXPECT_FALSE(Shown());
        EXPECT_EQ(record().ratedGame, 2);
        EXPECT_EQ(opened(), std::vector<std::string>{amazon ? "https://store.example/amazon"
                                                            : "https://store.example/main"});
        // The panel must also leave the count of open panels, or the game would go on behaving as
        // if one were open.
        EXPECT_EQ(GameManagear::Instance->guiActivated, 0);
        driver.reset();
    }
}

TEST_F(RateOpenAndroidTest, LaterClosesThePromptAndTheAnswerIsSaved) {
    Start(2e6, 0);
    ASSERT_TRUE(Shown());
    RateOpenAndroid::Instance->DisableEnablePanel();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(record().ratedGame, 1);
    EXPECT_TRUE(opened().empty());
    // Quitting writes the record; the driver is dropped afterwards so that the next start has only
    // the file to go by.
    driver->Quit();
    driver.reset();
    StartGame();  // the saved record, read back
    EXPECT_EQ(record().ratedGame, 1);
}

}  // namespace
