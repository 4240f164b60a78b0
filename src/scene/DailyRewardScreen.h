#pragma once

#include "scene/SceneContext.h"

// The daily prize: the DailyReward component on the daily prize control that Unlocks reveals
// ("DailyRewardButton"; without one, on a holder object of its own), and the prize panel with the prize
// text, the claim button and the rewarded offer that doubles the prize (shown only when there is an
// advertising client). Registers "PrizePanel".
class DailyRewardScreen {
  public:
    static void Build(SceneContext& context);
};
