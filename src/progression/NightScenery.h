#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

// Dresses the screen for the night hours (01:00 to 05:59 local time, when clicks count double): the
// night background and the moon marker; the day background otherwise.
class NightScenery : public platform::Component {
  public:
    platform::SpriteRenderer* background = nullptr;
    std::string dayPicture = "backgroundDay";
    std::string nightPicture = "backgroundNight";
    platform::GameObject* moonIcon = nullptr;  // shown during the night

    void Update() override;
};
