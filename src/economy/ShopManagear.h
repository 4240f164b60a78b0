#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

// The shop and the shared gain information panel.
class ShopManagear : public platform::Component {
  public:
    static ShopManagear* Instance;
    // The shared detail panel for progress, prize and save messages, and its label.
    platform::GameObject* gainInformationPanel = nullptr;
    platform::Text* gainInformationInPanel = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // Opens the gain information panel with a text.
    void ShowGainInformation(const std::string& text);
};
