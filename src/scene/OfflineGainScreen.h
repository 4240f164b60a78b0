#pragma once

#include "scene/SceneContext.h"

// Fills the offline-gain panel that the main screen built ("IdleGainPanel" with its text "IdleGainText"):
// the text becomes IdleGain's, the close control and a collect button pay through IdleGain::Close, and a
// rewarded-offer button (IdleGain::RewardFromAd) starts hidden, for the ad set-up to connect to an
// advertising client. Registers "IdleGainCollect" and "IdleGainWatchAd".
class OfflineGainScreen {
  public:
    static void Build(SceneContext& context);
};
