#pragma once

#include "events/RisikActionItem.h"
#include "scene/SceneContext.h"

// The risky actions: the RisikActionsManager (on the game object), a panel listing every action of
// content ("RisikAction0", "RisikAction1", ... with component "RisikActionItem"), each row with the
// action's picture, name, threshold, its risk button and a details button (wins so far), the used-today
// indicator, and the confirmation panel. The risky-actions control that Unlocks reveals
// ("RisikActionsButton", when registered) opens the list.
// Registers "RisikActionsPanel", "RisikPanel" and "RiskyTimer". The panels and the buttons that scripts
// press (RisikGo<N>, RisikDetails<N>, RisikConfirm, RisikCancel) keep their names on purpose.
class RiskyScreen {
  public:
    static void Build(SceneContext& context);
    // The row of an action, on the action's own object.
    static void BuildRow(RisikActionItem& item);
};
