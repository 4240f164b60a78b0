#pragma once

#include "scene/SceneContext.h"

// The store rating prompt ("RatingPanel"): the prompt text, a button to the store page ("RatingRateNow")
// and one to close it ("RatingLater"). RateOpenAndroid lives on the game object, so that it starts with
// the game. The store addresses are the ones the settings use ("PlayerSettings"/"PlayerSettings" in
// content/scene.json: androidStoreUrl, amazonStoreUrl).
class RatingScreen {
  public:
    static void Build(SceneContext& context);
};
