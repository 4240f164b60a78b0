#pragma once

#include "scene/SceneContext.h"

// What the rank ladder and the unlock schedule show on the main screen:
// - the rank badge and name (top left; pressing it tells what the next rank needs);
// - the column of feature controls that Unlocks reveals (quests, daily prize, quiz, risky actions),
//   hidden at load. Until their panels exist each opens the information panel with "UI_ComingSoon"; the
//   builder of a feature replaces the listeners of its button (RemoveAllListeners, then its own);
// - night mode: the night background and the moon marker during the night hours, and the night-list
//   button (hidden; it does not count in the panel guard).
// The creature and visitor templates of Unlocks come from the visitors' builder.
// Values: object "Unlocks", component "Unlocks" (maxBird, maxQuest, maxQuestion).
// Reads "Background" from the context; registers "RankBadge", "QuestButton", "DailyRewardButton",
// "QuestionButton", "RisikActionsButton", "NightList" and "NightIcon".
class ProgressionScreen {
  public:
    static void Build(SceneContext& context);
};
