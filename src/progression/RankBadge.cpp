#include "progression/RankBadge.h"

#include <algorithm>

#include "platform/Engine.h"
#include "progression/Unlocks.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

int RankBadge::ShownRank() {
    return std::clamp(PlayerStats::Instance->actualRank, 0, Unlocks::kHighestRank);
}

void RankBadge::Update() {
    int rank = ShownRank();
    const std::string& language = engine().localization().CurrentCode();
    if (rank == shownRank_ && language == shownLanguage_) return;
    shownRank_ = rank;
    shownLanguage_ = language;
    if (badge) badge->picture = "rank" + std::to_string(rank);
    if (rankName) rankName->text = GameManagear::TranslateText("RankName" + std::to_string(rank));
}

void RankBadge::ShowRankGoal() {
    if (!Unlocks::Instance) return;
    int rank = ShownRank();
    std::string goal = rank < Unlocks::kHighestRank ? "UI_RankGoal" + std::to_string(rank) : "UI_RankGoalMax";
    Unlocks::Instance->ShowInformation("<b>" +
                                       GameManagear::TranslateText("RankName" + std::to_string(rank)) +
                                       "</b>\n" + GameManagear::TranslateText(goal));
}
