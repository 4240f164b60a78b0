#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

// The mark on the main screen's quest control while the current quest's prize can be claimed, so the
// player sees it without opening the quest panel. It sits on the control, whose child the mark is, and
// follows the record every frame.
class QuestBadge : public platform::Component {
  public:
    platform::GameObject* badge = nullptr;

    void Update() override;
};
