/*
 * Fills the achievement list each time the panel is enabled. Refresh first stores new unlocks,
 * then reads the stored dates back to choose each row's picture and status, and counts them for
 * the summary. The stored date, not the current condition, decides whether a row shows as
 * unlocked.
 */
#include "progression/AchievementsPanel.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

void AchievementsPanel::OnEnable() {
    Refresh();
}

std::string AchievementsPanel::StatusText(const MedalRow& medal, const PlayerStatsInstance& record,
                                          const platform::Settings& settings) {
    const std::string date = Achievements::UnlockedOn(medal, settings);
    // The date is tested before the progress, so an unlocked row keeps its date even if its
    // counter has fallen since.
    if (!date.empty()) return GameManagear::TranslateText("UI_AchievementUnlockedOn") + " " + date;
    if (auto progress = Achievements::ProgressOf(medal, record)) {
        return GameManagear::TranslateText("UI_Progress") + " " +
               std::to_string(static_cast<long long>(progress->value)) + "/" +
               std::to_string(static_cast<long long>(progress->goal));
    }
    return GameManagear::TranslateText("UI_AchievementLocked");
}

void AchievementsPanel::Refresh() {
    if (!PlayerStats::Instance) return;
    const PlayerStatsInstance& record = *PlayerStats::Instance;
    platform::Settings& settings = engine().settings();
    // Must run before the loop, so that a condition met just now already shows as unlocked in this
    // pass.
    Achievements::RecordUnlocks(record, settings, engine().clock().LocalNow());
    int unlocked = 0;
    for (const Row& row : rows) {
        if (!row.medal) continue;
        const bool done = !Achievements::UnlockedOn(*row.medal, settings).empty();
        unlocked += done ? 1 : 0;
        if (row.icon) row.icon->picture = done ? "iconMedal" : "iconLock";
        if (row.status) {
            row.status->text = StatusText(*row.medal, record, settings);
            row.status->bold = done;
        }
    }
    if (summary) {
        summary->text = GameManagear::TranslateText("UI_AchievementsUnlocked") + " " +
                        std::to_string(unlocked) + "/" + std::to_string(rows.size());
    }
}
