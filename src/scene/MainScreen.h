#pragma once

#include "scene/SceneContext.h"

// The main screen: background, the central object, the HUD with attention and cash, the feature bar,
// the save button, and the shared panels (information, gain information, offline gain, ad loading).
// Registers "ClickObject", "InformationPanel", "InformationText", "GainInformationPanel",
// "GainInformationText", "IdleGainPanel", "AdLoadingIcon" and "HudBar" in the context.
class MainScreen {
  public:
    static void Build(SceneContext& context);
};
