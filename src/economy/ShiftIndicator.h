#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

// The small shift indicator of the main screen: shown while a work period runs, with its time left.
// It lives beside the jobs, so it also appears for a period that was running when the game started.
class ShiftIndicator : public platform::Component {
  public:
    platform::GameObject* indicator = nullptr;  // shown while a period runs
    platform::Text* timeLeft = nullptr;         // hh:mm:ss left

    void Update() override;

  private:
    int64_t shownLeft_ = -1;
};
