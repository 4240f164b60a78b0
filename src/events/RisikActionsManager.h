#pragma once

#include <cstdint>
#include <string>

#include "events/RiskRules.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

// The confirmation panel of the once-a-day risky actions and the gamble itself.
//
// An action button (RisikActionItem) copies its settings into this manager and opens the panel; the
// confirm button then draws r uniformly from 0..100 and the gamble (RiskRules) succeeds when
// r <= chanceForSucess (so c percent wins with probability (c + 1) / 101). Two kinds:
// - resetting (dontResetAttention false): a win multiplies attention by the action's own factor, or
//   doubles it when the action has none; a loss wipes it below rank 2 and leaves a fifth of it from
//   rank 2 on;
// - non-resetting: a win multiplies attention by the action's own factor; a loss changes nothing.
// Every confirmation counts in totalDoneRisikActions, wins in DoneRisikActions[ActionIndex]; the outcome
// is shown in the information panel, the day of the month is stamped (one action per day for all actions)
// and the game is saved at once.
//
// Publishes Instance when it wakes. Each frame the used-today indicator (timer) is shown exactly while
// today's action has been taken. Days are compared by the local day of the month only.
// Names such as Risik, actionDescrption and chanceForSucess are the ones the scene binds to, kept on purpose.
class RisikActionsManager : public platform::Component {
  public:
    static RisikActionsManager* Instance;

    platform::Text* actionDescrption = nullptr;  // the panel's description line
    int32_t ActionIndex = 0;
    double attentionForUnlock = 0;
    double attentionMultipler = 0;
    platform::Text* buyPrice = nullptr;  // the panel's price line
    int32_t chanceForSucess = 0;
    bool dontResetAttention = false;
    platform::GameObject* risikPanel = nullptr;  // the confirmation panel
    platform::GameObject* timer = nullptr;       // shown while today's risky action is used
    // Optional: the panel's line with the stake and the odds in numbers.
    platform::Text* stakeInformation = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Fills the confirmation panel for the action copied in and shows it: the description
    // "RisikAction<ActionIndex>", and as price the "Risik" text below rank 2, the threshold from rank 2 on.
    void OpenRisikActionsPanel();
    // The confirm button: counts the attempt, gambles, shows the outcome, stamps the day and saves.
    // It relies on the action button's state and does not test the threshold or the day again.
    void MakeRisikAtion();
    // What the copied action puts at stake with this much attention at this rank, and its odds: the
    // attention a loss takes, the chance in percent and what a win multiplies attention by.
    std::string StakeText(double attention, int32_t rank) const;

  private:
    // The action copied in, as the rules take it.
    RiskRules::Action Chosen() const;
    static const char* OutcomeKey(RiskRules::Outcome outcome);
};
