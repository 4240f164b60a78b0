#pragma once

#include "scene/SceneContext.h"

// The question before a pasted save replaces the game ("ImportConfirmPanel"): the current and the pasted
// game side by side ("ImportConfirmText"), "ImportConfirmYes" to replace, "ImportConfirmNo" (or the close
// button, or the back key) to keep the current one. Built after the settings screen, whose text save
// component it answers to.
class ImportConfirmScreen {
  public:
    static void Build(SceneContext& context);
};
