#pragma once

#include "scene/SceneContext.h"

// Hides the treasures of content ("Treasure0", "Treasure1", ... with component "HiddenTreasure") where
// their "TreasurePlace" entry says: with parent "World" as a small pressable sprite of the main screen
// (x, y and size in world units), otherwise as a small pressable picture inside the registered panel of
// that name (canvas pixels from the panel's centre). The picture is "treasure" followed by the secretId.
// Build it after the panels it hides treasures in.
//
// Content checks: secretId 0..34 and unique, maxProgress and givedCash 0 or more, a positive size and a
// parent that exists.
class TreasuresSetup {
  public:
    static void Build(SceneContext& context);
};
