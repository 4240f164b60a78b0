#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

// On a panel: while it is open, a dim layer covers everything behind it and takes the presses meant for
// it, and the panel itself comes to the front (the panel opened last is on top).
class ModalShade : public platform::Component {
  public:
    platform::GameObject* shade = nullptr;  // a sibling of the panel, hidden while the panel is closed

    void OnEnable() override;
    void OnDisable() override;
};
