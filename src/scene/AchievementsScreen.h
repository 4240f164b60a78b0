#pragma once

#include "scene/SceneContext.h"

// The in-game achievements panel ("AchievementsPanel"): one row per achievement.
class AchievementsScreen {
  public:
    static void Build(SceneContext& context);
};
