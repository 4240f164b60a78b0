#pragma once

#include "scene/SceneContext.h"

// The face collection: a panel with a hint line and a scrolling grid with one tile per face of content
// ("LennyFace0", "LennyFace1", ... with component "LennyFace"). A tile shows its card picture and, once
// collected, its emoticon; pressing it tells what the face needs in the information panel. The
// statistics panel's faces control opens it (Statistics::lennyPanel). Registers "FacesPanel".
//
// Content checks: lennyIndex 0..99 and unique, a picture name, a text key, at least one condition in use,
// the threshold of every condition in use, workIndex 0..24 for the work condition and a known special
// condition number.
class FacesScreen {
  public:
    static void Build(SceneContext& context);

    // Five tiles across a list's width, each large enough for the longest emoticon at a size a phone
    // shows readably on one line.
    static constexpr int kColumns = 5;
    static constexpr float kTileSize = 232, kTileGap = 24;
};
