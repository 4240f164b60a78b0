#pragma once

#include "platform/Scene.h"
#include "scene/SceneContext.h"

// The screen visitors' templates, world sprites with our art: the bird, the cosmonaut, the skeleton, the
// troll, the four one-off creatures (orange, satan, onion, donut) and the plus drop, with their values from
// content/scene.json (objects "Bird", "Cosmonaut", "Skeleton", "Troll", "Orange", "Satan", "Onion", "Donut",
// "PlusDrop"). Every visitor sits in front of the central object (z = -1), so a press reaches it first.
//
// Build hands the plus drop to the click handler on "ClickObject" (so it runs after ClickSetup) and the
// visitors and creatures to Unlocks wherever Unlocks has no template of its own yet.
class VisitorsSetup {
  public:
    struct Templates {
        platform::Template bird, cosmonaut, skeleton, troll, orange, satan, onion, donut, plusDrop;
    };
    static void Build(SceneContext& context);
    // The templates with their content values; problems are recorded in content.
    static Templates Read(ContentReader& content);

    static constexpr float kDepth = -1;
};
