#pragma once

#include "platform/Component.h"

// Put on a panel while which the record must not be written: character creation (the new game is not
// made yet) and the offline-gain panel (the time away is not paid yet, so the next start pays it again).
// While such a panel is active in the scene PlayerStats skips every save; while the offline-gain panel
// (offlineGain true) is open, going to the background and coming back do nothing either.
class SavingBlock : public platform::Component {
  public:
    bool offlineGain = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Whether any such panel is open (only offline-gain ones when offlineGainOnly).
    static bool AnyOpen(bool offlineGainOnly);
};
