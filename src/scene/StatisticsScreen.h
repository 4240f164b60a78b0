#pragma once

#include "scene/SceneContext.h"

// The statistics panel ("StatisticsPanel", opened by "StatisticsButton" in the feature bar): seven rows
// with a caption and the value that Statistics fills, and the control that opens the face collection.
// Until the scene has a face collection panel (Statistics::lennyPanel), that control says it is coming.
class StatisticsScreen {
  public:
    static void Build(SceneContext& context);
};
