#pragma once

#include <deque>
#include <functional>

#include "platform/Component.h"

// Panels that open by themselves when the game starts take turns instead of piling up: each waits until
// no panel is open, so the next one opens when the player closes the one before. The offline-gain panel
// opens first (it does not queue); the start's messages and the rating prompt follow in the order they
// asked, and decisions are offered only once the queue is empty.
class PanelQueue : public platform::Component {
  public:
    static PanelQueue* Instance;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the panel in its turn; at once when the scene has no queue.
    static void OpenInTurn(std::function<void()> open);
    // Some panel still waits for its turn.
    static bool Waiting();

  private:
    std::deque<std::function<void()>> waiting_;
};
