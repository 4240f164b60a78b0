#pragma once

#include <string>

#include "platform/Component.h"

// On an object that carries a message (the one-off creatures, the skeleton, the troll, the observers):
// it removes itself destroyTime seconds (game time) after it starts; a press while no panel is open shows
// the text of key in the information panel and removes it at once.
class MonsterText : public platform::Component {
  public:
    float destroyTime = 0;
    std::string key;

    void Start() override;
    void OnPress() override;

  private:
    bool pressed_ = false;  // the message was shown; the object goes at the end of the frame
};
