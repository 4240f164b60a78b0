/*
 * Holds one static table of achievements and evaluates it against a player record. Earned runs the
 * condition of each row and returns pointers into the table; RecordUnlocks takes that list and
 * writes a date into the settings for rows that have none yet, and UnlockedOn reads it back. The
 * statistic name ties these parts together: it forms the settings key and selects the progress
 * formula, so renaming one in the table orphans its stored date and can drop its progress.
 */
#include "progression/Achievements.h"

#include <algorithm>
#include <cstdio>

#include "progression/GPGSIds.h"
#include "state/ItemRoles.h"

using R = const PlayerStatsInstance&;

const std::array<MedalRow, 21>& Achievements::Rows() {
    // Built at the first call and kept until the program ends, so the row pointers handed out by
    // Earned stay valid.
    static const std::array<MedalRow, 21> rows{{
        {GPGSIds::achievement_zovoze_balls, "ZovozeEggs", "10000001", [](R s) { return s.birdJoke > 0; }},
        {GPGSIds::achievement_tits_in_the_grain, "TitsInGrain", "10000002",
         [](R s) { return s.DoneRisikActions[2] > 0; }},
        {GPGSIds::achievement_illegal_cosmonaut, "Cosmonaut", "10000003",
         [](R s) { return s.DoneRisikActions[3] > 0; }},
        {GPGSIds::achievement_bordo, "Bordo", "10000004", [](R s) { return s.actualRank > 1; }},
        {GPGSIds::achievement_click, "ClickMonster", "10000005", [](R s) { return s.actualClicks >= 1000; }},
        {GPGSIds::achievement_secret_base, "HiddenBase", "10000006",
         [](R s) { return s.secretUnlock[0] > 0; }},
        {GPGSIds::achievement_delete_account, "DeleteAccount", "10000007",
         [](R s) { return s.deletedAccounts > 0; }},
        {GPGSIds::achievement_orange, "Orange", "10000008", [](R s) { return s.actualRank > 0; }},
        {GPGSIds::achievement_velmor, "Velmor", "10000009", [](R s) { return s.actualClicks >= 50; }},
        // The constant and the statistic name cross here and in the "Master" row: ten answers report
        // achievement_answer as "Expert", seven days report achievement_expert as "Master".
        {GPGSIds::achievement_answer, "Expert", "10000010", [](R s) { return s.actualQuestion > 9; }},
        {GPGSIds::achievement_derora, "Derora", "10000011", [](R s) { return s.workProgress[0] > 9; }},
        {GPGSIds::achievement_rat, "Rat", "10000012", [](R s) { return s.workProgress[1] > 9; }},
        {GPGSIds::achievement_zovoze, "Zovoze", "10000013", [](R s) { return s.workProgress[2] > 13; }},
        {GPGSIds::achievement_newbie, "Newbie", "10000014", [](R s) { return s.daysPlayed > 1; }},
        {GPGSIds::achievement_expert, "Master", "10000015", [](R s) { return s.daysPlayed > 6; }},
        {GPGSIds::achievement_wtf, "WTF", "10000016", [](R s) { return s.showedOrange; }},
        // The threshold is the single-precision 0.05 (0.05000000074505806), a hair above the double 0.05.
        {GPGSIds::achievement_cryptocurrency, "Crypto", "10000017",
         [](R s) { return s.actualCashIdleGain >= static_cast<double>(0.05f); }},
        {GPGSIds::achievement_onion, "Onion", "10000018", [](R s) { return s.showedOnion; }},
        {GPGSIds::achievement_risky, "Risky", "10000019", [](R s) { return s.totalDoneRisikActions > 2; }},
        {GPGSIds::achievement_husars, "Husars", "10000020", [](R s) { return s.shopProgress[4] >= 200; }},
        {GPGSIds::achievement_kuracyja, "Kuracyja", "10000021",
         [](R s) { return s.studyProgress[ItemRoles::kShorterShiftsCourse] > 2; }},
    }};
    return rows;
}

// The goals restate the conditions of Rows by hand: actualQuestion > 9 becomes goal 10,
// workProgress[2] > 13 becomes goal 14. A threshold changed in one place must change in the other,
// or a row could show full progress while still locked.
std::optional<Achievements::Progress> Achievements::ProgressOf(const MedalRow& row, R s) {
    const std::string statistic = row.statistic;
    // Clamps into 0..goal: 1234 clicks against 1000 give 1000 of 1000, and -1 gives 0.
    auto of = [](double value, double goal) { return Progress{std::min(std::max(value, 0.0), goal), goal}; };
    // Bordo and Orange read the same counter, so rank 1 is 1 of 2 here but already 1 of 1 for
    // Orange.
    if (statistic == "Bordo") return of(s.actualRank, 2);
    if (statistic == "Orange") return of(s.actualRank, 1);
    if (statistic == "ClickMonster") return of(s.actualClicks, 1000);
    if (statistic == "Velmor") return of(s.actualClicks, 50);
    if (statistic == "Expert") return of(s.actualQuestion, 10);
    if (statistic == "Derora") return of(s.workProgress[0], 10);
    if (statistic == "Rat") return of(s.workProgress[1], 10);
    if (statistic == "Zovoze") return of(s.workProgress[2], 14);
    if (statistic == "Newbie") return of(s.daysPlayed, 2);
    if (statistic == "Master") return of(s.daysPlayed, 7);
    if (statistic == "Risky") return of(s.totalDoneRisikActions, 3);
    if (statistic == "Husars") return of(s.shopProgress[4], 200);
    if (statistic == "Kuracyja") return of(s.studyProgress[ItemRoles::kShorterShiftsCourse], 3);
    // Crypto ends here too, although its condition is a threshold on a gain rather than a single
    // event.
    return std::nullopt;
}

// The click row gives "achievementClickMonster". Names must stay unique in the table, as two rows
// sharing one would share a date.
std::string Achievements::UnlockKey(const MedalRow& row) {
    return std::string("achievement") + row.statistic;
}

// The first date wins: a row with stored text is skipped, so repeated calls on later days do not
// move it.
void Achievements::RecordUnlocks(R record, platform::Settings& settings,
                                 const platform::LocalDateTime& today) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
    for (const MedalRow* row : Earned(record)) {
        if (UnlockedOn(*row, settings).empty()) settings.SetString(UnlockKey(*row), date);
    }
}

std::string Achievements::UnlockedOn(const MedalRow& row, const platform::Settings& settings) {
    return settings.GetString(UnlockKey(row));
}

// Tests the record as it stands now and ignores stored dates, so a row unlocked earlier is absent
// once its counter has fallen.
std::vector<const MedalRow*> Achievements::Earned(const PlayerStatsInstance& record) {
    std::vector<const MedalRow*> earned;
    // Iterates by reference because the addresses are kept; a copied row would leave dangling
    // pointers.
    for (const MedalRow& row : Rows()) {
        if (row.holds(record)) earned.push_back(&row);
    }
    return earned;
}
