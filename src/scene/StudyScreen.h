#pragma once

#include "economy/StudyItem.h"
#include "scene/SceneContext.h"
#include "shell/FeedbackCue.h"

// The study screen: a feature-bar button opens a panel listing every course of content ("StudyItem0",
// "StudyItem1", ... with component "StudyItem"); each row shows the course's picture, name, description,
// level and price, a buy button and a details button. Registers "StudyPanel".
class StudyScreen {
  public:
    static void Build(SceneContext& context);
    // The row of a course, on the course's own object: buying plays studied when the cash went down.
    static void BuildRow(StudyItem& item, FeedbackCue& studied);
};
