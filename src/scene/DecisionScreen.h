#pragma once

#include "scene/SceneContext.h"

// The decisions: the Decisions component on an always-active holder "Decisions" under the game object
// (its pause is a routine of that object), and its panel "DecisionPanel": a signpost, the question and
// the "Yes" and "No" buttons ("DecisionYes", "DecisionNo"). The panel has no close button and ignores the
// back key: an unanswered decision would come straight back.
// Values: object "Decisions", component "Decisions" (attentionForDecision, cashForDecision, maxNoText,
// maxProgress, maxYesText). Every language's prize lists must hold an amount for each outcome.
// Registers "Decisions" and "DecisionPanel".
class DecisionScreen {
  public:
    static void Build(SceneContext& context);
};
