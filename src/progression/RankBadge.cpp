/*
 * Draws the player's rank and the way to the next one from the shared record, and explains the
 * goal on request. Update polls the record but redraws in two independent halves, each with its
 * own remembered inputs: the progress bar with its line, and the badge with the name.
 * NextRankProgress reads the same ladder that RankRules::Due tests, in the same order, so what the
 * bar asks for is what the raise needs.
 */
#include "progression/RankBadge.h"

#include <algorithm>

#include "platform/Engine.h"
#include "progression/RankRules.h"
#include "progression/Unlocks.h"
#include "shell/GameManagear.h"
#include "shell/StringExtensions.h"
#include "state/PlayerStats.h"

int RankBadge::ShownRank() {
    return std::clamp(PlayerStats::Instance->actualRank, 0, RankRules::kHighestRank);
}

RankBadge::Progress RankBadge::NextRankProgress(const PlayerStatsInstance& s) {
    if (s.actualRank < 0 || s.actualRank >= RankRules::kHighestRank)
        return {1, GameManagear::TranslateText("UI_RankProgressTop")};
    const RankRules::Rule& rule = RankRules::ForRank(s.actualRank);
    if (s.actualAttention < rule.attention) {
        // At rank 0 the rule asks for 100000, so 25000 attention gives a share of 0.25 and a text
        // with the 75000 left; a negative total counts as 0.
        return {static_cast<float>(std::max(0.0, s.actualAttention) / rule.attention),
                StringExtensions::LocalizeFill(
                    "UI_RankProgressAttention",
                    {GameManagear::FormatNumber(rule.attention - s.actualAttention, true)})};
    }
    const int32_t shifts = s.workProgress[rule.workIndex];
    if (shifts < rule.workDone) {
        return {static_cast<float>(std::max(0, shifts)) / static_cast<float>(rule.workDone),
                StringExtensions::LocalizeFill("UI_RankProgressWork",
                                               {std::to_string(shifts), std::to_string(rule.workDone)})};
    }
    if (s.deletedAccounts < rule.deletedAccounts) {
        return {static_cast<float>(std::max(0, s.deletedAccounts)) / static_cast<float>(rule.deletedAccounts),
                StringExtensions::LocalizeFill(
                    "UI_RankProgressPrestige",
                    {std::to_string(s.deletedAccounts), std::to_string(rule.deletedAccounts)})};
    }
    return {1, ""};  // raised as soon as no panel is open
}

void RankBadge::Update() {
    const PlayerStatsInstance& record = *PlayerStats::Instance;
    // The localization revision belongs to the inputs because the line is translated: without it a
    // language change would leave the old words standing.
    const ProgressInputs inputs{record.actualRank, record.actualAttention, record.workProgress,
                                record.deletedAccounts, engine().localization().revision()};
    if ((progressFill || progressText) && !(inputs == shownProgress_)) {
        shownProgress_ = inputs;
        const Progress progress = NextRankProgress(record);
        if (progressFill) {
            const float width = progressWidth * std::clamp(progress.done, 0.0f, 1.0f);
            progressFill->transform.size.x = width;
            // The fill is placed by its centre, so it shifts left by half of what it lacks: with a
            // full width of 400, a share of 0.25 gives width 100 and x -150, and the left edge
            // stays at -200.
            progressFill->transform.position.x = (width - progressWidth) / 2;
        }
        if (progressText) progressText->text = progress.text;
    }
    int rank = ShownRank();
    const std::string& language = engine().localization().CurrentCode();
    // shownRank_ starts at -1, which ShownRank cannot return, so the first frame always draws.
    if (rank == shownRank_ && language == shownLanguage_) return;
    shownRank_ = rank;
    shownLanguage_ = language;
    if (badge) badge->picture = "rank" + std::to_string(rank);
    if (rankName) rankName->text = GameManagear::TranslateText("RankName" + std::to_string(rank));
}

void RankBadge::ShowRankGoal() {
    if (!Unlocks::Instance) return;
    int rank = ShownRank();
    std::string goal =
        rank < RankRules::kHighestRank ? "UI_RankGoal" + std::to_string(rank) : "UI_RankGoalMax";
    Unlocks::Instance->ShowInformation("<b>" +
                                       GameManagear::TranslateText("RankName" + std::to_string(rank)) +
                                       "</b>\n" + GameManagear::TranslateText(goal));
}
