/*
 * Presents the risky action copied into its public fields and carries out the gamble on the player
 * record. OpenRisikActionsPanel builds the texts from those fields, so they must be set before it
 * is called. Chosen packs them for RiskRules, which gives the stake line and the gamble the same
 * values. MakeRisikAtion ends the run by drawing, applying the result, reporting it, closing the
 * panel and saving.
 */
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
    // Another manager may have published itself since; the check leaves that one in place.
    if (Instance == this) Instance = nullptr;
}

void RisikActionsManager::Update() {
    if (!PlayerStats::Instance) return;
    // The stake follows the attention held while the question is open.
    if (stakeInformation && risikPanel && risikPanel->activeInHierarchy()) {
        std::string stake = StakeText(PlayerStats::Instance->actualAttention, PlayerStats::Instance->actualRank);
        // The label is written only when the text differs, so an unchanged stake costs no
        // assignment each frame.
        if (stake != stakeInformation->text) stakeInformation->text = std::move(stake);
    }
    if (!timer) return;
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
    // Filled before the panel is shown, because Update refreshes this line only while the panel is
    // active; until then it would still describe the previous action.
    if (stakeInformation) {
        stakeInformation->text =
            StakeText(PlayerStats::Instance->actualAttention, PlayerStats::Instance->actualRank);
    }
    if (risikPanel) risikPanel->SetActive(true);
}

RiskRules::Action RisikActionsManager::Chosen() const {
    // The values are positional, so their order must match what RiskRules::Action expects.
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
    // The factor as the action's own text writes it: "×2.5", "×3".
    std::string times = GameManagear::FormatNumber(RiskRules::WinFactor(action), true);
    while (!times.empty() && times.back() == '0' && times.find_first_of(".,") != std::string::npos) times.pop_back();
    // Removing zeros can leave a bare separator: "3.00" becomes "3." in the loop and "3" here,
    // while "2.50" stops at "2.5". A text without a separator, such as "10", keeps its zeros.
    if (!times.empty() && (times.back() == '.' || times.back() == ',')) times.pop_back();
    return "<b>" + GameManagear::TranslateText("UI_RiskStake") + "</b> " + lost + "\n<b>" +
           GameManagear::TranslateText("UI_RiskChance") + "</b> " + std::to_string(chanceForSucess) +
           "%   <b>" + GameManagear::TranslateText("UI_RiskWinPays") + "</b> \u00d7" + times;
}

void RisikActionsManager::MakeRisikAtion() {
    if (!PlayerStats::Instance) return;
    // The draw and the day are obtained here and passed in, so Take receives both as plain
    // arguments.
    const int draw = engine().random().Range(0, RiskRules::kDrawEnd);
    const RiskRules::Outcome outcome =
        RiskRules::Take(*PlayerStats::Instance, Chosen(), draw, engine().clock().LocalNow().day);
    Messages::ShowKey(OutcomeKey(outcome));
    if (risikPanel) risikPanel->SetActive(false);
    // Saving comes after Take, so the changed record is what gets written.
    if (PlayerStats::Save) PlayerStats::Save->SavePlayerStats();
}

// KeepingLost breaks out to the final return, which also gives the function a result for a value
// that matches no case.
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
