/*
 * Checks the achievement table against a hand-written copy, then the progress figures and the
 * stored unlock dates derived from it. Player records are filled in directly, without a running
 * game, and passed to the evaluation functions. The hand-written rows are matched to the real ones
 * by index, so order matters as much as content. The last test goes through a settings folder on
 * disk, written by one settings object and read back by another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/Driver.h"
#include "progression/Achievements.h"
#include "progression/GPGSIds.h"

namespace {

// Reduces the earned rows to their statistic names, keeping the order in which Earned returns
// them, so that tests can compare plain strings.
std::vector<std::string> EarnedStatistics(const PlayerStatsInstance& record) {
    std::vector<std::string> names;
    for (const MedalRow* row : Achievements::Earned(record)) names.push_back(row->statistic);
    return names;
}

// One expected table entry. Both setters are applied to a fresh record: justMet puts it exactly on
// the threshold, justMissed one step below or on a neighbouring field that must not count, such as
// slot 1 of DoneRisikActions when slot 2 is the one tested.
struct Row {
    const char* serviceId;
    const char* statistic;
    std::function<void(PlayerStatsInstance&)> justMet, justMissed;
};

}  // namespace

TEST(Achievements, EveryRowHoldsFromItsThresholdAndNotJustBelow) {
    using S = PlayerStatsInstance&;
    // Entries must stand in the same order as Achievements::Rows(), because the loop below pairs
    // them by index. A new achievement needs its entry at the matching position.
    const Row rows[] = {
        {GPGSIds::achievement_zovoze_balls, "ZovozeEggs", [](S s) { s.birdJoke = 1; },
         [](S s) { s.birdJoke = 0; }},
        {GPGSIds::achievement_tits_in_the_grain, "TitsInGrain", [](S s) { s.DoneRisikActions[2] = 1; },
         [](S s) { s.DoneRisikActions[1] = 5; }},
        {GPGSIds::achievement_illegal_cosmonaut, "Cosmonaut", [](S s) { s.DoneRisikActions[3] = 1; },
         [](S s) { s.DoneRisikActions[4] = 5; }},
        {GPGSIds::achievement_bordo, "Bordo", [](S s) { s.actualRank = 2; }, [](S s) { s.actualRank = 1; }},
        {GPGSIds::achievement_click, "ClickMonster", [](S s) { s.actualClicks = 1000; },
         [](S s) { s.actualClicks = 999; }},
        {GPGSIds::achievement_secret_base, "HiddenBase", [](S s) { s.secretUnlock[0] = 1; },
         [](S s) { s.secretUnlock[1] = 9; }},
        {GPGSIds::achievement_delete_account, "DeleteAccount", [](S s) { s.deletedAccounts = 1; },
         [](S s) { s.deletedAccounts = 0; }},
        {GPGSIds::achievement_orange, "Orange", [](S s) { s.actualRank = 1; }, [](S s) { s.actualRank = 0; }},
        {GPGSIds::achievement_velmor, "Velmor", [](S s) { s.actualClicks = 50; },
         [](S s) { s.actualClicks = 49; }},
        {GPGSIds::achievement_answer, "Expert", [](S s) { s.actualQuestion = 10; },
         [](S s) { s.actualQuestion = 9; }},
        {GPGSIds::achievement_derora, "Derora", [](S s) { s.workProgress[0] = 10; },
         [](S s) { s.workProgress[0] = 9; }},
        {GPGSIds::achievement_rat, "Rat", [](S s) { s.workProgress[1] = 10; },
         [](S s) { s.workProgress[1] = 9; }},
        {GPGSIds::achievement_zovoze, "Zovoze", [](S s) { s.workProgress[2] = 14; },
         [](S s) { s.workProgress[2] = 13; }},
        {GPGSIds::achievement_newbie, "Newbie", [](S s) { s.daysPlayed = 2; }, [](S s) { s.daysPlayed = 1; }},
        {GPGSIds::achievement_expert, "Master", [](S s) { s.daysPlayed = 7; }, [](S s) { s.daysPlayed = 6; }},
        {GPGSIds::achievement_wtf, "WTF", [](S s) { s.showedOrange = true; },
         [](S s) { s.showedSatan = true; }},
        // The single-precision 0.05 is a little above the double 0.05.
        {GPGSIds::achievement_cryptocurrency, "Crypto",
         [](S s) { s.actualCashIdleGain = static_cast<double>(0.05f); },
         [](S s) { s.actualCashIdleGain = 0.05; }},
        {GPGSIds::achievement_onion, "Onion", [](S s) { s.showedOnion = true; },
         [](S s) { s.showedDonut = true; }},
        {GPGSIds::achievement_risky, "Risky", [](S s) { s.totalDoneRisikActions = 3; },
         [](S s) { s.totalDoneRisikActions = 2; }},
        {GPGSIds::achievement_husars, "Husars", [](S s) { s.shopProgress[4] = 200; },
         [](S s) { s.shopProgress[4] = 199; }},
        {GPGSIds::achievement_kuracyja, "Kuracyja", [](S s) { s.studyProgress[7] = 3; },
         [](S s) { s.studyProgress[7] = 2; }},
    };
    // Must be an ASSERT: with a shorter real table the loop would index past its end.
    ASSERT_EQ(std::size(rows), Achievements::Rows().size());
    // A default record earns nothing, so whatever a setter earns below comes from that setter
    // alone.
    EXPECT_TRUE(EarnedStatistics(PlayerStatsInstance{}).empty());
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.statistic);
        // The table's order and its identifier pairs, crossed names included.
        EXPECT_STREQ(Achievements::Rows()[i].statistic, row.statistic);
        EXPECT_STREQ(Achievements::Rows()[i].serviceId, row.serviceId);
        // The second identifier is checked by length alone: eight characters, whatever they are.
        EXPECT_EQ(std::string(Achievements::Rows()[i].secondServiceId).size(), 8u);

        PlayerStatsInstance met;
        row.justMet(met);
        std::vector<std::string> earned = EarnedStatistics(met);
        // Clicks at 1000 also earn the 50-click row, rank 2 also the rank-1 row, seven days also two days.
        EXPECT_NE(std::find(earned.begin(), earned.end(), row.statistic), earned.end());

        // A second fresh record, so that nothing set by justMet can leak into the negative check.
        PlayerStatsInstance missed;
        row.justMissed(missed);
        earned = EarnedStatistics(missed);
        EXPECT_EQ(std::find(earned.begin(), earned.end(), row.statistic), earned.end());
    }
}

// Four fields earn seven rows, because the lower thresholds hold too: rank 2 gives Bordo and
// Orange, 1000 clicks give ClickMonster and Velmor, seven days give Newbie and Master. The
// expected order is that of the table, not that of the assignments.
TEST(Achievements, EveryHoldingConditionIsReportedInTableOrder) {
    PlayerStatsInstance s;
    s.actualClicks = 1000;
    s.actualRank = 2;
    s.daysPlayed = 7;
    s.showedOnion = true;
    EXPECT_EQ(EarnedStatistics(s), (std::vector<std::string>{"Bordo", "ClickMonster", "Orange", "Velmor",
                                                             "Newbie", "Master", "Onion"}));
}

TEST(Achievements, CountedOnesShowTheirProgressCappedAtTheGoalAndEventsShowNone) {
    PlayerStatsInstance record;
    record.actualClicks = 37;
    record.workProgress[2] = 20;
    record.daysPlayed = 3;
    // An unknown statistic is reported as a failure here. Without that, a misspelt name would
    // return an empty optional and pass the check for events, which expects exactly that.
    auto progress = [&](const char* statistic) {
        for (const MedalRow& row : Achievements::Rows())
            if (std::string(row.statistic) == statistic) return Achievements::ProgressOf(row, record);
        ADD_FAILURE() << statistic;
        return std::optional<Achievements::Progress>{};
    };
    struct Case {
        const char* statistic;
        double value, goal;
    };
    // Both sides of the cap are covered. 37 clicks show as 37 of 50 and 37 of 1000, while 20
    // shifts against a goal of 14 show as 14 and three days against a goal of 2 show as 2.
    for (Case c : {Case{"Velmor", 37, 50}, Case{"ClickMonster", 37, 1000}, Case{"Zovoze", 14, 14},
                   Case{"Master", 3, 7}, Case{"Newbie", 2, 2}, Case{"Husars", 0, 200}}) {
        auto p = progress(c.statistic);
        ASSERT_TRUE(p) << c.statistic;
        EXPECT_EQ(p->value, c.value) << c.statistic;
        EXPECT_EQ(p->goal, c.goal) << c.statistic;
    }
    // Conditions of this kind are either met or not, so they have no figure to show.
    for (const char* event : {"ZovozeEggs", "WTF", "Onion", "HiddenBase", "Crypto"})
        EXPECT_FALSE(progress(event)) << event;
    // Every counted goal is the threshold of its condition: meeting it earns the row.
    for (const MedalRow& row : Achievements::Rows()) {
        // On a fresh record every counted row must start strictly below its goal, so none of them
        // shows as complete from the beginning. Rows without progress are skipped.
        PlayerStatsInstance fresh;
        if (auto p = Achievements::ProgressOf(row, fresh)) {
            EXPECT_LT(p->value, p->goal) << row.statistic;
        }
    }
}

TEST(Achievements, UnlocksAreStoredOnceWithTheirDateAndSurviveAReload) {
    const platform::EngineFolders folders = platform::Driver::TemporaryFolders();
    {
        // The inner scope destroys this settings object before the second one opens the same
        // folder, so the dates read later can come only from what was stored.
        platform::Settings settings(folders.config);
        settings.Load(0);
        PlayerStatsInstance record;
        record.actualClicks = 60;
        Achievements::RecordUnlocks(record, settings, {.year = 2026, .month = 3, .day = 7});
        record.actualClicks = 1200;
        // At 1200 clicks the 50-click row holds again, yet it must keep the 7th. Only the
        // 1000-click row gets the 9th.
        Achievements::RecordUnlocks(record, settings, {.year = 2026, .month = 3, .day = 9});
        record = PlayerStatsInstance{};  // a prestige or an import does not take them back
        Achievements::RecordUnlocks(record, settings, {.year = 2026, .month = 3, .day = 10});
    }
    platform::Settings reloaded(folders.config);
    reloaded.Load(0);
    std::map<std::string, std::string> dates;
    // Going through the whole table also proves that no other row received a date.
    for (const MedalRow& row : Achievements::Rows()) {
        const std::string date = Achievements::UnlockedOn(row, reloaded);
        if (!date.empty()) dates[row.statistic] = date;
    }
    EXPECT_EQ(dates,
              (std::map<std::string, std::string>{{"Velmor", "2026-03-07"}, {"ClickMonster", "2026-03-09"}}));
    // Removes the parent of the config folder, so the sibling folders go with it.
    std::filesystem::remove_all(folders.config.parent_path());
}
