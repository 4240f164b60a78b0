#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

// Carries a game by hand: exports the record as one line of Base64 text into the export panel's field,
// and imports such a text (or the raw save JSON) pasted into the import panel's field.
class TextSaveManagear : public platform::Component {
  public:
    platform::GameObject* textSavePanel = nullptr;  // holds the field that shows the exported text
    platform::GameObject* textLoadPanel = nullptr;  // holds the field the player pastes into

    void SaveText();
    void ShowTextLoadPanel();
    void LoadText();
    // Makes the record in gameText live. Texts under 50 characters, and texts that are not a save, change
    // nothing.
    void Gameloaded(const std::string& gameText);

    const std::string& lastText() const { return playerSave; }

  private:
    std::string playerSave;
};
