/*
 * Announces newly unlocked medals, once each per component. Awake notes those already unlocked,
 * and a repeating check records new unlocks in the settings, compares them with known_ and posts a
 * single notice for all the fresh ones.
 */
#include "progression/AchievementNotice.h"

#include <algorithm>

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "shell/ShortNotice.h"
#include "state/PlayerStats.h"

void AchievementNotice::Awake() {
    for (const MedalRow& row : Achievements::Rows()) {
        if (!Achievements::UnlockedOn(row, engine().settings()).empty()) known_.push_back(&row);
    }
}

void AchievementNotice::Start() {
    InvokeRepeating([this] { Check(); }, 1, 1);
}

void AchievementNotice::Check() {
    // Without player stats this check is skipped, and a later one catches up.
    if (!PlayerStats::Instance) return;
    platform::Settings& settings = engine().settings();
    // Must come before the loop, which reads unlocks back from the settings.
    Achievements::RecordUnlocks(*PlayerStats::Instance, settings, engine().clock().LocalNow());
    std::vector<const MedalRow*> fresh;
    for (const MedalRow& row : Achievements::Rows()) {
        if (Achievements::UnlockedOn(row, settings).empty()) continue;
        // Rows are matched by address, so Rows() has to yield the same objects on every call.
        if (std::find(known_.begin(), known_.end(), &row) != known_.end()) continue;
        known_.push_back(&row);
        fresh.push_back(&row);
    }
    if (!fresh.empty()) ShortNotice::Post(NoticeText(fresh));
}

std::string AchievementNotice::NoticeText(const std::vector<const MedalRow*>& unlocked) {
    if (unlocked.empty()) return "";
    std::string text =
        GameManagear::TranslateText(unlocked.size() == 1 ? "UI_AchievementNotice" : "UI_AchievementsNotice");
    for (size_t i = 0; i < unlocked.size() && i < kNamesShown; ++i) {
        text += (i == 0 ? " " : ", ") +
                GameManagear::TranslateText(std::string("UI_AchievementName") + unlocked[i]->statistic);
    }
    // Names beyond the limit become a count: if kNamesShown were 3, five medals would end in "
    // +2".
    if (unlocked.size() > kNamesShown) text += " +" + std::to_string(unlocked.size() - kNamesShown);
    return text;
}
