#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

// The rank ladder, the unlock schedule and the shared information panel.
class Unlocks : public platform::Component {
  public:
    static Unlocks* Instance;
    // The character creation panel (saving waits while it is open).
    platform::GameObject* CreateCharacterPanel = nullptr;
    // The shared message panel and its rich-text label.
    platform::GameObject* informationPanel = nullptr;
    platform::Text* information = nullptr;

    void Start() override;
    void OnDestroy() override;
};
