#pragma once

#include <cstdint>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Text.h"

// One risky action: its button is pressable while the player holds at least attentionForUnlock attention
// (a threshold only; nothing is deducted) and no risky action has been taken today (RiskRules). Pressing it
// copies the action's settings into RisikActionsManager::Instance and opens the confirmation panel.
class RisikActionItem : public platform::Component {
  public:
    int32_t actionIndex = 0;  // into DoneRisikActions (0..24); also names the description key
    double attentionForUnlock = 0;
    double attentionMultipler = 0;      // the win factor (a resetting action without one doubles)
    platform::Text* cost = nullptr;     // a label on the button, written by the scene only
    bool dontResetAttention = false;    // true: a loss changes nothing; false: a loss wipes or cuts
    platform::Button* risik = nullptr;  // the action's button, recomputed every frame
    int32_t sucessProcentChance = 0;    // 0..100

    // The state is recomputed when the row is shown and then every frame, so a row never shows a
    // stale state.
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();

    // The action button: copies this action into the manager and opens the confirmation panel.
    void OpenRisikActionsPanel();
    // The information button: the action's count of wins in the gain information panel.
    void ShowProgress();
};
