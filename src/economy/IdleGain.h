#pragma once

#include "platform/Component.h"

// Pays attention and cash for the time the game was away.
class IdleGain : public platform::Component {
  public:
    static IdleGain* Instance;
    void Awake() override;
    void OnDestroy() override;
    // Pays for the time since the record's lastTime.
    void GenerateIdle();
};
