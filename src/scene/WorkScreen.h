#pragma once

#include "economy/WorkHandle.h"
#include "platform/GameObject.h"
#include "scene/SceneContext.h"

// The work screen: a feature-bar button opens a panel listing every job of content ("Work0", "Work1", ...
// with component "WorkHandle"); each row shows the job's picture, name, cash per shift, shift length and
// progress, the work button (whose label shows the state or the countdown of the running shift) and a
// details button. The jobs themselves sit under the game object ("Jobs/Job0", ...) so that they follow the
// shared deadline every frame, with the list open or closed. Registers "WorkPanel".
class WorkScreen {
  public:
    static void Build(SceneContext& context);
    // The row of a job in the list (the job itself lives elsewhere).
    static void BuildRow(platform::GameObject& row, WorkHandle& job);
};
