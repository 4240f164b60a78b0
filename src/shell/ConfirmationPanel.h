#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

// A yes-or-no question before something that cannot be undone (a reset, a gamble, a course that changes
// how the game plays): shows what will happen and runs the action only if the player confirms. Closing
// the panel any other way (the cancel button, the back key) does nothing.
class ConfirmationPanel : public platform::Component {
  public:
    static ConfirmationPanel* Instance;

    platform::GameObject* panel = nullptr;
    platform::Text* question = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Ask(const std::string& text, std::function<void()> onConfirm);
    // Bound to the panel's buttons.
    void Confirm();
    void Cancel();
    // Asks on the scene's panel; without one the action runs at once.
    static void AskOrRun(const std::string& text, std::function<void()> onConfirm);

  private:
    std::function<void()> pending_;
};
