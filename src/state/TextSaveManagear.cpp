#include "state/TextSaveManagear.h"

#include "platform/Base64.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Strings.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"

using namespace platform;

namespace {

InputField* FieldIn(GameObject* panel) {
    return panel ? panel->GetComponentInChildren<InputField>() : nullptr;
}

}  // namespace

void TextSaveManagear::SaveText() {
    playerSave = Trim(Base64::Encode(Trim(SaveCodec::ToJson(*PlayerStats::Instance))));
    if (InputField* field = FieldIn(textSavePanel)) field->SetText(playerSave);
    if (textSavePanel) textSavePanel->SetActive(true);
}

void TextSaveManagear::ShowTextLoadPanel() {
    if (textLoadPanel) textLoadPanel->SetActive(true);
}

void TextSaveManagear::LoadText() {
    if (InputField* field = FieldIn(textLoadPanel)) Gameloaded(field->text());
}

void TextSaveManagear::Gameloaded(const std::string& gameText) {
    playerSave = Trim(gameText);
    if (playerSave.size() < 50) return;
    // Raw JSON is not Base64, so it comes through the decoding unchanged.
    auto parsed = SaveCodec::FromJson(Trim(Base64::DecodeOrKeep(playerSave)));
    if (!parsed.record) return;
    RecordRanges::ApplyAndLog(*parsed.record, PlayerStats::Save ? PlayerStats::Save->bounds : RecordBounds{},
                              engine().clock().UnixSeconds(), "the pasted save");
    PlayerStats::Instance = std::move(parsed.record);
    if (InputField* field = FieldIn(textLoadPanel)) field->SetText("");
    if (PlayerStats::tellPlayer) PlayerStats::tellPlayer(engine().localization().Get("GameLoaded"));
}
