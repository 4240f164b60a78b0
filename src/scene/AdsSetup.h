#pragma once

#include "scene/SceneContext.h"

// The ad pacing: the CourtineHandler (on the game object) and the panel for a rewarded offer that failed
// (GameManagear::adErrorPanel). The desktop build has no advertising client, so offers are unavailable
// and their buttons hidden; with ATTENTION_SPAN_DEV_ADS=1 in the environment every offer counts as
// watched at once (for trying the rewarded paths). Registers "AdErrorPanel".
class AdsSetup {
  public:
    static void Build(SceneContext& context);
};
