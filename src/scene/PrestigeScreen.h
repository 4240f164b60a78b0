#pragma once

#include "scene/SceneContext.h"

// The prestige panel ("PrestigePanel", opened by "PrestigeButton" in the feature bar): the explanation or
// what is missing, the attention cost and the button that deletes the account ("PrestigeDelete").
// PrestigeSystem's values come from content/scene.json ("PrestigePanel"/"PrestigeSystem"); they are checked
// against the shop items, the reveal list of the shop and the jobs in the same file, so that every reset
// can be reached.
class PrestigeScreen {
  public:
    static void Build(SceneContext& context);
};
