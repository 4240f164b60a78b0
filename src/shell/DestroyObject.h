#pragma once

#include "platform/Component.h"

// Removes its object destroyTime seconds (game time) after it starts, or at once while any panel is open
// when destroyOnGuiEnable is set. Used on short-lived spawned figures and effects.
class DestroyObject : public platform::Component {
  public:
    bool destroyOnGuiEnable = false;
    float destroyTime = 0;

    void Start() override;
    void Update() override;

  private:
    bool removing_ = false;  // an immediate removal has been asked for
};
