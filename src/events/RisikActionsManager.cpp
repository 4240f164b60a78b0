#include "events/RisikActionsManager.h"

#include <string>

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"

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
        buyPrice->text = PlayerStats::Instance->actualRank < RiskRules::kKeepsAFifthRank
                             ? GameManagear::TranslateText("Risik")
                             : GameManagear::FormatNumber(attentionForUnlock, true);
    }
    if (stakeInformation) {
        stakeInformation->text =
            StakeText(PlayerStats::Instance->actualAttention, PlayerStats::Instance->actualRank);
    }
    if (risikPanel) risikPanel->SetActive(true);
}

RiskRules::Action RisikActionsManager::Chosen() const {
    return {ActionIndex, chanceForSucess, dontResetAttention, attentionMultipler};
}

std::string RisikActionsManager::StakeText(double attention, int32_t rank) const {
    const RiskRules::Action action = Chosen();
    std::string lost;
    if (action.dontResetAttention) {
        lost = GameManagear::TranslateText("UI_RiskNothingToLose");
    } else {
        lost = GameManagear::FormatNumber(RiskRules::AtStake(action, attention, rank), true) + " " +
               GameManagear::TranslateText(rank < RiskRules::kKeepsAFifthRank ? "UI_RiskAllOfIt"
                                                                              : "UI_RiskFourFifths");
    }
    std::string times = GameManagear::FormatNumber(RiskRules::WinFactor(action), true);
    return "<b>" + GameManagear::TranslateText("UI_RiskStake") + "</b> " + lost + "\n<b>" +
           GameManagear::TranslateText("UI_RiskChance") + "</b> " + std::to_string(chanceForSucess) +
           "%   <b>" + GameManagear::TranslateText("UI_RiskWinPays") + "</b> x" + times;
}

void RisikActionsManager::MakeRisikAtion() {
    if (!PlayerStats::Instance) return;
    const int draw = engine().random().Range(0, RiskRules::kDrawEnd);
    const RiskRules::Outcome outcome =
        RiskRules::Take(*PlayerStats::Instance, Chosen(), draw, engine().clock().LocalNow().day);
    Messages::ShowKey(OutcomeKey(outcome));
    if (risikPanel) risikPanel->SetActive(false);
    if (PlayerStats::Save) PlayerStats::Save->SavePlayerStats();
}

const char* RisikActionsManager::OutcomeKey(RiskRules::Outcome outcome) {
    switch (outcome) {
        case RiskRules::Outcome::ResettingWon:
            return "RisikActionSucess";
        case RiskRules::Outcome::Wiped:
            return "RisikActionFail";
        case RiskRules::Outcome::KeptAFifth:
            return "RisikActionFailBordo";
        case RiskRules::Outcome::KeepingWon:
            return "RisikNoResetSucess";
        case RiskRules::Outcome::KeepingLost:
            break;
    }
    return "RisikNoResetFail";
}
