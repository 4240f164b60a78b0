#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

// The player's own face and nick on the main screen, as chosen when the character was made: hidden
// until a character exists, and following the record (a new game, an import) from frame to frame.
class PlayerCard : public platform::Component {
  public:
    platform::GameObject* card = nullptr;  // shown while there is a character
    platform::Image* face = nullptr;
    platform::Text* nick = nullptr;
    std::vector<std::string> portraits;  // by characterId

    void Update() override;
};
