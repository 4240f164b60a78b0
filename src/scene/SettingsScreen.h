#pragma once

#include "scene/SceneContext.h"

// The settings panel (language, music, effects, animations, quality, outside pages, game services) and
// the text save panels reached from it. Registers "SettingsPanel", "TextSavePanel" and "TextLoadPanel".
class SettingsScreen {
  public:
    static void Build(SceneContext& context);
};
