#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Text.h"

// The numbered yes-or-no events. Decision n (the record's actualDecision) is offered as soon as no panel
// is open, the 120-second pause is over, no finger has gone down for kTapQuietSeconds (so it never
// opens under a tapping player) and the player holds at least attentionForDecision[n] attention
// and cashForDecision[n] cash (equality is enough). The answer draws one of the answer's outcome texts,
// shows it in the information panel with the outcome's attention and cash change, applies the change and
// moves on to decision n + 1. After the last decision (maxProgress) nothing is offered again.
//
// Texts, for decision n and answer A ("Yes" or "No"):
//   "Decision{n}"                   the question
//   "Decision{n}{A}{i}"             outcome text i, i from 0 to the answer's count - 1
//   "Decision{n}{A}PrizeAttention"  the attention change of each outcome, in outcome order, "," between
//   "Decision{n}{A}PrizeCash"       the cash change of each outcome, in the same form
// An amount is a decimal number with an optional sign; a negative one takes away.
//
// The component must sit on an object that stays active: its pause is a waiting routine of that object.
class Decisions : public platform::Component {
  public:
    // Scene values, indexed by decision number; each holds at least maxProgress + 1 entries.
    std::vector<double> attentionForDecision;
    std::vector<double> cashForDecision;
    platform::Text* decision = nullptr;  // the panel's question label
    platform::GameObject* decisionPanel = nullptr;
    std::vector<int32_t> maxNoText;   // outcome texts of "No"
    int32_t maxProgress = -1;         // number of the last decision
    std::vector<int32_t> maxYesText;  // outcome texts of "Yes"

    // Seconds of game time between an answer and the next offer.
    static constexpr double kPauseSeconds = 120;
    static constexpr double kTapQuietSeconds = 3;

    void Update() override;
    // For the panel's two buttons: name is "Yes" or "No". Any other name changes nothing.
    void TakeDecision(const std::string& decisionName);

    // One amount of a prize list: a decimal number with an optional sign, spaces around it ignored.
    // False (and value untouched) for anything else.
    static bool ParseAmount(const std::string& text, double& value);
    // Every amount of a prize list text, split at every ","; false when one of them does not parse.
    static bool ParseAmounts(const std::string& text, std::vector<double>& amounts);

    bool pauseRunning() const { return decisionColdDown; }

  private:
    void GivePrizes();
    platform::Routine WaitForShowDecision();
    // True when n indexes every scene array and is not past the last decision.
    bool IsDecision(int32_t n) const;

    std::vector<std::string> attentionChangeIndex;
    std::vector<std::string> cashChangeIndex;
    // Spelled as the game's design names it, on purpose; pauseRunning() reads it under a plain name.
    bool decisionColdDown = false;  // the pause runs; not saved, so a restart may offer at once
    std::string decisionValue;
    int32_t randomDecisionIndex = 0;
};
