#include <gtest/gtest.h>

#include <stdexcept>

#include "BalanceReport.h"
#include "GreedyPlayer.h"
#include "Simulation.h"
#include "economy/PrestigeSystem.h"
#include "scene/GameScene.h"
#include "support/TestScene.h"

namespace {

int Lines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

// A few days of the real game with a short-session player: the table has a row a day and its figures
// only move the way the game lets them.
TEST(Simulation, PlaysTheShippedGameDayByDay) {
    Profile shortSessions{"test", "two sessions of a minute", {9, 18}, 1, 4, true};
    Simulation simulation(shortSessions, GameScene::DefaultContentFolder());
    for (int d = 0; d < 3; ++d) simulation.PlayDay();
    const BalanceReport& report = simulation.report();
    ASSERT_EQ(report.rows().size(), 3u);
    for (size_t i = 0; i < report.rows().size(); ++i) {
        const DayRow& row = report.rows()[i];
        EXPECT_EQ(row.day, static_cast<int>(i) + 1);
        EXPECT_GE(row.attention, 0);
        EXPECT_GE(row.cash, 0);
        EXPECT_GE(row.rank, 0);
        EXPECT_LE(row.rank, 5);
        EXPECT_LE(row.itemsOwned, simulation.shopItemCount());
        EXPECT_LE(row.itemsOwned, row.itemLevels);
        if (i > 0) {
            const DayRow& before = report.rows()[i - 1];
            EXPECT_GE(row.shifts, before.shifts);
            EXPECT_GE(row.courseLevels, before.courseLevels);
            EXPECT_GE(row.rank, before.rank);
        }
    }
    // The first day a player buys in the shop and goes to work; the game earns by itself afterwards.
    EXPECT_TRUE(report.DayOf(Milestone::Kind::Item, 0) || report.DayOf(Milestone::Kind::Item, 1));
    EXPECT_EQ(report.DayOf(Milestone::Kind::Job, 0), 1);
    EXPECT_GT(report.rows().front().shifts, 0);
    EXPECT_GT(report.rows().back().attentionPerSecond, 0);
    EXPECT_EQ(simulation.shopItemCount(), 25);

    EXPECT_EQ(Lines(report.Table()), 1 + 3);  // the header and a line a day
    std::string summary = report.Summary(simulation.facts());
    EXPECT_NE(summary.find("rank 1: "), std::string::npos);
    EXPECT_NE(summary.find("prestige 5: "), std::string::npos);
    EXPECT_NE(summary.find("longest stretch without a milestone: "), std::string::npos);
}

TEST(Simulation, RefusesAProfileWithoutSessions) {
    Profile none{"none", "never plays", {}, 1, 4, true};
    EXPECT_THROW(Simulation(none, GameScene::DefaultContentFolder()), std::invalid_argument);
}

// The simulated player resets through the game's own controls, the question before deleting the
// account included: a player who never got past it would stop at the first reset and still report a
// table.
struct GreedyPlayerTest : TestGame {};

TEST_F(GreedyPlayerTest, DeletesTheAccountWhenTheResetIsOpen) {
    PlayerStatsInstance record;
    record.actualInformation = 3;
    record.characterNick = "simulated";
    record.characterCity = "nowhere";
    record.gender = "Female";
    record.actualAttention = 1e12;
    record.actualAttenionIdleGain = 10;
    for (int& level : record.shopProgress) level = 1000;  // every item at its maximum, the ranges cut it
    for (int& done : record.workProgress) done = 30;      // every job as far as it goes
    record.totalWorkProgress = 30 * 8;
    record.lastTime = 1'800'000'000;
    WriteSaveRecord(record);
    Launch([](platform::Engine& engine) { GameScene::Build(engine, GameScene::DefaultContentFolder()); },
           record.lastTime + 30);
    driver->Resume();
    const int rankBefore = PlayerStats::Instance->actualRank;

    GreedyPlayer player(*driver, *FindProfile("active"));
    for (int i = 0; i < 10 && PlayerStats::Instance->deletedAccounts == 0; ++i) {
        player.Manage();
        driver->RunFrames(1);
    }
    EXPECT_EQ(PlayerStats::Instance->deletedAccounts, 1);
    EXPECT_GE(PlayerStats::Instance->actualRank, rankBefore);
    EXPECT_FALSE(driver->FindActive("ConfirmPanel"));
}

// Ten days with news on days 1, 2 and 7, and two of one kind on day 9.
struct BalanceReportTest : ::testing::Test {
    BalanceReport report;
    void SetUp() override {
        for (int day = 1; day <= 10; ++day) {
            DayRow row;
            row.day = day;
            report.Add(row);
        }
        Add(Milestone(Milestone::Kind::Item, 0), 1);
        Add(Milestone(Milestone::Kind::Rank, 1), 2);
        Add(Milestone(Milestone::Kind::Item, 1), 7);
        Add(Milestone(Milestone::Kind::Course, 3, 1), 9);
        Add(Milestone(Milestone::Kind::Course, 3, 2), 9);
    }
    void Add(Milestone m, int day) {
        m.day = day;
        report.Add(m);
    }
};

TEST_F(BalanceReportTest, FindsTheLongestRunOfDaysWithoutNews) {
    int from = 0;
    EXPECT_EQ(report.LongestStretchWithout(&from), 4);  // days 3 to 6
    EXPECT_EQ(from, 3);
}

TEST_F(BalanceReportTest, TheQuietEndOfTheGameCountsToo) {
    for (int day = 11; day <= 16; ++day) {
        DayRow row;
        row.day = day;
        report.Add(row);
    }
    int from = 0;
    EXPECT_EQ(report.LongestStretchWithout(&from), 7);  // day 10 and the six added
    EXPECT_EQ(from, 10);
}

TEST_F(BalanceReportTest, SummaryGivesTheFirstDayOfEachMilestoneAndWhatIsMissing) {
    EXPECT_EQ(report.DayOf(Milestone::Kind::Course, 3), 9);
    EXPECT_FALSE(report.DayOf(Milestone::Kind::Rank, 2));
    std::string summary = report.Summary({3, 5, 9});
    EXPECT_NE(summary.find("rank 1: day 2\n"), std::string::npos);
    EXPECT_NE(summary.find("rank 2: never\n"), std::string::npos);
    EXPECT_NE(summary.find("first level of every shop item: never (missing 2)\n"), std::string::npos);
    EXPECT_NE(summary.find("longest stretch without a milestone: 4 days (from day 3)\n"), std::string::npos);
}
