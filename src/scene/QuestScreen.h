#pragma once

#include "scene/SceneContext.h"

// The quest panel "QuestPanel" with the Quests component: the state picture ("QuestState"), the current
// quest's description ("QuestText"), the claim button ("QuestClaim") and the quests' help line. The quest
// control that Unlocks shows while quests remain ("QuestButton", from the progression screen) opens it.
// Values: object "QuestPanel", component "Quests" (questPass, questNotPassed: picture names).
// Registers "QuestPanel".
class QuestScreen {
  public:
    static void Build(SceneContext& context);
};
