#include "state/TextSaveManagear.h"

#include "platform/Engine.h"
#include "platform/InputField.h"
#include "shell/GameManagear.h"
#include "shell/PlayerSettings.h"
#include "shell/StringExtensions.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"

using namespace platform;

namespace {

InputField* FieldIn(GameObject* panel) {
    return panel ? panel->GetComponentInChildren<InputField>() : nullptr;
}

}  // namespace

void TextSaveManagear::SaveText() {
    playerSave = StringExtensions::Trim(
        GameManagear::Base64Encode(StringExtensions::Trim(SaveCodec::ToJson(*PlayerStats::Instance))));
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
    playerSave = StringExtensions::Trim(gameText);
    if (playerSave.size() < 50) return;
    auto parsed = SaveCodec::FromJson(StringExtensions::Trim(GameManagear::Base64Decode(playerSave)));
    if (!parsed.record) return;
    RecordRanges::ApplyAndLog(*parsed.record, PlayerStats::Save ? PlayerStats::Save->bounds : RecordBounds{},
                              engine().clock().UnixSeconds(), "the pasted save");
    PlayerStats::Instance = std::move(parsed.record);
    if (InputField* field = FieldIn(textLoadPanel)) field->SetText("");
    if (PlayerSettings::Instance) PlayerSettings::Instance->SaveLoadPanelInformation("GameLoaded");
}
