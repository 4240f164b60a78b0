#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/PlayerStatsInstance.h"

// Carries a game by hand: exports the record as one line of Base64 text into the export panel's field,
// and imports such a text (or the raw save JSON) pasted into the import panel's field.
//
// A pasted text must be a save before it replaces anything: one that is too short, not Base64 of a save,
// not JSON, or a JSON object with few of the record's keys is refused with a message. An accepted one is
// brought into the record's ranges, and the confirmation panel shows the current and the pasted game
// (rank, attention, cash) before anything changes; on yes the game being replaced is kept as
// Save.json.before-import-<unix seconds>, beside the ones earlier imports replaced (the last few).
class TextSaveManagear : public platform::Component {
  public:
    // A pasted text longer than this is no save (a real one is a few kilobytes) and is refused unread.
    static constexpr std::size_t kMaxPastedBytes = 256u * 1024u;
    // A pasted text of fewer characters is no save (a real one is over a thousand).
    static constexpr std::size_t kMinPastedCharacters = 50;
    // The games replaced by imports are kept as kBeforeImportName-<unix seconds>, the newest few.
    static constexpr const char* kBeforeImportName = "Save.json.before-import";
    static constexpr int kBeforeImportKept = 5;

    platform::GameObject* textSavePanel = nullptr;  // holds the field that shows the exported text
    platform::GameObject* textLoadPanel = nullptr;  // holds the field the player pastes into
    // Asks before an import replaces the game; without it an accepted import replaces it at once.
    platform::GameObject* importConfirmPanel = nullptr;
    platform::Text* importConfirmText = nullptr;  // the two games side by side

    void SaveText();
    void ShowTextLoadPanel();
    void LoadText();
    // Checks the record in gameText and asks before it replaces the game. Texts that are not a save (under
    // 50 characters among them) change nothing and are refused with a message.
    void Gameloaded(const std::string& gameText);
    // The answers of the confirmation panel.
    void ConfirmImport();
    void CancelImport();

    const std::string& lastText() const { return playerSave; }

  private:
    void Refuse(const std::string& why, const std::string& messageKey = "ImportFailed");
    std::string Comparison(const PlayerStatsInstance& pasted) const;

    std::string playerSave;
    std::unique_ptr<PlayerStatsInstance> pending_;  // accepted, waiting for the player's yes
};
