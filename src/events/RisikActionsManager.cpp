#include "events/RisikActionsManager.h"

#include <string>

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"
#include "state/RecordRanges.h"

using namespace platform;

RisikActionsManager* RisikActionsManager::Instance = nullptr;

void RisikActionsManager::Awake() {
    Instance = this;
}

void RisikActionsManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RisikActionsManager::Update() {
    if (!timer || !PlayerStats::Instance) return;
    const bool usedToday = PlayerStats::Instance->lastRisikActionDay == engine().clock().LocalNow().day;
    if (timer->activeSelf() != usedToday) timer->SetActive(usedToday);
}

void RisikActionsManager::OpenRisikActionsPanel() {
    if (!PlayerStats::Instance) return;
    if (actionDescrption)
        actionDescrption->text = GameManagear::TranslateText("RisikAction" + std::to_string(ActionIndex));
    if (buyPrice) {
        buyPrice->text = PlayerStats::Instance->actualRank < 2
                             ? GameManagear::TranslateText("Risik")
                             : GameManagear::FormatNumber(attentionForUnlock, true);
    }
    if (stakeInformation) {
        stakeInformation->text =
            StakeText(PlayerStats::Instance->actualAttention, PlayerStats::Instance->actualRank);
    }
    if (risikPanel) risikPanel->SetActive(true);
}

std::string RisikActionsManager::StakeText(double attention, int32_t rank) const {
    std::string lost;
    if (dontResetAttention) {
        lost = GameManagear::TranslateText("UI_RiskNothingToLose");
    } else if (rank < 2) {
        lost =
            GameManagear::FormatNumber(attention, true) + " " + GameManagear::TranslateText("UI_RiskAllOfIt");
    } else {
        lost = GameManagear::FormatNumber(attention * (1 - kFailedShare), true) + " " +
               GameManagear::TranslateText("UI_RiskFourFifths");
    }
    std::string times = GameManagear::FormatNumber(WinFactor(), true);
    return "<b>" + GameManagear::TranslateText("UI_RiskStake") + "</b> " + lost + "\n<b>" +
           GameManagear::TranslateText("UI_RiskChance") + "</b> " + std::to_string(chanceForSucess) +
           "%   <b>" + GameManagear::TranslateText("UI_RiskWinPays") + "</b> x" + times;
}

void RisikActionsManager::MakeRisikAtion() {
    if (!PlayerStats::Instance) return;
    PlayerStatsInstance& s = *PlayerStats::Instance;
    s.totalDoneRisikActions = RecordRanges::AddToCounter(s.totalDoneRisikActions, 1);
    const int draw = engine().random().Range(0, 101);
    if (dontResetAttention)
        RisikWithNoReset(draw);
    else
        RisikAction(draw);
    if (risikPanel) risikPanel->SetActive(false);
    PlayerStats::Instance->lastRisikActionDay = engine().clock().LocalNow().day;
    if (PlayerStats::Save) PlayerStats::Save->SavePlayerStats();
}

void RisikActionsManager::RisikAction(int draw) {
    PlayerStatsInstance& s = *PlayerStats::Instance;
    if (Wins(draw, chanceForSucess)) {
        s.actualAttention *= WinFactor();
        CountSuccess();
        SetOutcome("RisikActionSucess");
    } else if (s.actualRank < 2) {
        s.actualAttention = 0;
        SetOutcome("RisikActionFail");
    } else {
        s.actualAttention *= kFailedShare;
        SetOutcome("RisikActionFailBordo");
    }
}

double RisikActionsManager::WinFactor() const {
    // A resetting action without a factor of its own doubles; with one, a bigger stake can pay more.
    return dontResetAttention || attentionMultipler > 0 ? attentionMultipler : 2.0;
}

void RisikActionsManager::RisikWithNoReset(int draw) {
    if (!Wins(draw, chanceForSucess)) {
        SetOutcome("RisikNoResetFail");
        return;
    }
    SetOutcome("RisikNoResetSucess");
    PlayerStatsInstance& s = *PlayerStats::Instance;
    s.actualAttention = attentionMultipler * s.actualAttention;
    CountSuccess();
}

void RisikActionsManager::CountSuccess() {
    auto& done = PlayerStats::Instance->DoneRisikActions;
    // The scene keeps every index in 0..24; an index outside the counters is not counted.
    if (ActionIndex >= 0 && static_cast<size_t>(ActionIndex) < done.size())
        done[ActionIndex] = RecordRanges::AddToCounter(done[ActionIndex], 1);
}

void RisikActionsManager::SetOutcome(const char* key) {
    Messages::ShowKey(key);
}
