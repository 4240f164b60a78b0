/*
 * Links one risky action's row to the player record and the shared manager: the record decides
 * whether the button can be pressed, and a press hands the row's settings over.
 */
#include "events/RisikActionItem.h"

#include <string>

#include "events/RisikActionsManager.h"
#include "events/RiskRules.h"
#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"

void RisikActionItem::Refresh() {
    if (!risik || !PlayerStats::Instance) return;
    risik->interactable =
        RiskRules::Available(*PlayerStats::Instance, attentionForUnlock, engine().clock().LocalNow().day);
}

void RisikActionItem::OpenRisikActionsPanel() {
    RisikActionsManager* manager = RisikActionsManager::Instance;
    if (!manager) return;
    // The manager holds one set of settings at a time, so they are all replaced before the opening
    // call, which builds its texts from them.
    manager->ActionIndex = actionIndex;
    manager->attentionForUnlock = attentionForUnlock;
    manager->chanceForSucess = sucessProcentChance;
    manager->dontResetAttention = dontResetAttention;
    manager->attentionMultipler = attentionMultipler;
    manager->OpenRisikActionsPanel();
}

void RisikActionItem::ShowProgress() {
    if (!PlayerStats::Instance) return;
    const auto& done = PlayerStats::Instance->DoneRisikActions;
    // An index outside the list shows 0 wins; the sign is tested before the cast, which would turn
    // a negative index into a huge one.
    const int32_t wins =
        actionIndex >= 0 && static_cast<size_t>(actionIndex) < done.size() ? done[actionIndex] : 0;
    Messages::Show("<size='25'><color='orange'>" + GameManagear::TranslateText("SucessActions") +
                       "</color> \n" + "<color='green'>" + std::to_string(wins) + "</color>  </size>",
                   Messages::Panel::GainInformation);
}
