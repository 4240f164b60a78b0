#pragma once

#include "scene/SceneContext.h"

// The study screen: a feature-bar button opens a panel listing every course of content ("StudyItem0",
// "StudyItem1", ... with component "StudyItem"); each row shows the course's picture, name, description,
// level and price, a buy button and a details button. Registers "StudyPanel".
class StudyScreen {
  public:
    static void Build(SceneContext& context);
};
