/*
 * Launches the game from a written save, opens a statistics panel that began hidden, and compares
 * its labels character by character. The labels are filled when the panel becomes active, so the
 * separator, the notation and the record have to be in place before that, and later changes show
 * only after it is closed and opened again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Driver.h"
#include "platform/Text.h"
#include "progression/Statistics.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "state/StateFixture.h"

using namespace platform;

namespace {

// The state scene plus a hidden statistics panel with its seven labels.
struct StatisticsTest : StateFixture {
    GameObject* panel = nullptr;
    Statistics* statistics = nullptr;

    // The save is written before the driver is made, since the launch reads it. Calling this again
    // replaces the running game, which lets one test go through several saves.
    void Start(const PlayerStatsInstance& saved, const std::string& separator = ".") {
        WriteSave(SaveCodec::ToJson(saved));
        EngineFolders keep = folders;
        driver = std::make_unique<Driver>(
            [&](Engine& engine) {
                engine.localization().LoadTable("en", R"json({"UsersNames":"a","LennyFaces":"b",
                    "RankName0":"Anonymous","RankName3":"Influencer"})json");
                engine.localization().SetLanguage("en");
                Build(engine);
                // Build has to come first: it makes the "Game" object that is looked up here.
                panel = &engine.scene().Find("Game")->AddChild("StatisticsPanel");
                // Hidden before the component is added, so that Statistics wakes only when a test
                // shows the panel, with its labels already attached.
                panel->SetActive(false);
                statistics = &panel->AddComponent<Statistics>();
                for (size_t i = 0; i < statistics->statstic.size(); ++i)
                    statistics->statstic[i] =
                        &panel->AddChild("Value" + std::to_string(i)).AddComponent<Text>();
            },
            keep);
        driver->engine().localization().SetDecimalSeparator(separator);
        driver->Load();
        driver->RunFrames(1);
    }
    std::string Label(size_t i) const { return statistics->statstic[i]->text; }
};

TEST_F(StatisticsTest, OpeningThePanelFillsTheSevenLabels) {
    PlayerStatsInstance saved;
    saved.actualRank = 3;
    saved.actualCashIdleGain = 0.125;
    saved.actualAttenionIdleGain = 2500;
    saved.actualAttentionClickGain = 12;
    saved.clickAttentionBooster = 1.5f;
    saved.idleAttentionBooster = 2.25f;
    saved.characterNick = "zażółć";
    Start(saved);
    EXPECT_EQ(Statistics::Instance, nullptr);  // a hidden panel has not woken yet
    panel->SetActive(true);
    EXPECT_EQ(Statistics::Instance, statistics);
    EXPECT_EQ(Label(0), "Influencer");
    // 0.125 is rounded up to two decimals.
    EXPECT_EQ(Label(1), "0.13 <size='14'>/s</size>");
    // The figures of the counters: with the boosters, as the top bar shows them.
    EXPECT_EQ(Label(2), "5.63K <size='14'>/s</size>");
    EXPECT_EQ(Label(3), "18.00 <size='14'>/c</size>");
    EXPECT_EQ(Label(4), "1.50<size='14'>\u00d7</size>");
    EXPECT_EQ(Label(5), "2.25<size='14'>\u00d7</size>");
    EXPECT_EQ(Label(6), "zażółć");
}

TEST_F(StatisticsTest, WithTheClickBotThePerSecondLabelShowsTheCombinedGain) {
    PlayerStatsInstance saved;
    // This study turns the click bot on.
    saved.studyProgress[9] = 1;
    saved.actualAttenionIdleGain = 2;
    saved.actualAttentionClickGain = 3;
    Start(saved);
    panel->SetActive(true);
    EXPECT_EQ(Label(2), "15.00 <size='14'>/s</size>");  // (2 + 3) × (1 + 1) × 1.5
    // The gain per click has moved into the figure per second, so nothing is left to show here.
    EXPECT_EQ(Label(3), "0.00 <size='14'>/c</size>");
}

TEST_F(StatisticsTest, TheLabelsKeepTheValuesOfTheMomentThePanelOpened) {
    PlayerStatsInstance saved;
    saved.actualAttentionClickGain = 5;
    Start(saved);
    panel->SetActive(true);
    // Changed under the open panel. The frames that follow would bring the 9 into the label if it
    // were refreshed while shown.
    record().actualAttentionClickGain = 9;
    driver->RunFrames(3);
    EXPECT_EQ(Label(3), "5.00 <size='14'>/c</size>");
    // Only a new opening reads the record again.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Label(3), "9.00 <size='14'>/c</size>");
}

TEST_F(StatisticsTest, PerSecondFiguresUseTheShortFormInTheChosenNotation) {
    struct Case {
        double cashPerSecond;
        double attentionPerSecond;
        NumberNotation notation;
        const char* cash;
        const char* attention;
    };
    // 2.5e37 is written with an exponent even when suffixes are chosen, and 999.5, being under a
    // thousand, stays plain even in the scientific notation.
    const Case cases[] = {
        {4567891.235, 2.5e37, NumberNotation::Suffixes, "4,57M", "2,50e37"},
        {4567891.235, 2.5e37, NumberNotation::Scientific, "4,57e6", "2,50e37"},
        {999.5, 1234, NumberNotation::Scientific, "999,50", "1,23e3"},
    };
    for (const Case& c : cases) {
        PlayerStatsInstance saved;
        saved.actualCashIdleGain = c.cashPerSecond;
        saved.actualAttenionIdleGain = c.attentionPerSecond;
        Start(saved, ",");
        // Set after Start, because each launch has its own GameManagear, and before the opening,
        // because the labels are written then.
        GameManagear::Instance->numberNotation = c.notation;
        panel->SetActive(true);
        EXPECT_EQ(Label(1), std::string(c.cash) + " <size='14'>/s</size>") << c.cash;
        EXPECT_EQ(Label(2), std::string(c.attention) + " <size='14'>/s</size>") << c.attention;
    }
}

}  // namespace
