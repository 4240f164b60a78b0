#pragma once

#include "scene/SceneContext.h"

// Puts the click gain on the central object built by the main screen ("ClickObject"): the values from
// content (object "ClickObject", component "ClickGainHandle"), the key and coin sounds, and the effect
// templates: sparks and coins at the press point, a burst on the canvas for the special gain and the
// observer figures. The plus drop's template comes with the screen visitors (VisitorsSetup, built after).
class ClickSetup {
  public:
    static void Build(SceneContext& context);
};
