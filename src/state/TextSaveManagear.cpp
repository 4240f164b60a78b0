#include "state/TextSaveManagear.h"

#include "platform/InputField.h"
#include "shell/GameManagear.h"
#include "shell/PlayerSettings.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"

using namespace platform;

namespace {

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

InputField* FieldIn(GameObject* panel) {
    return panel ? panel->GetComponentInChildren<InputField>() : nullptr;
}

}  // namespace

void TextSaveManagear::SaveText() {
    playerSave = Trim(GameManagear::Base64Encode(Trim(SaveCodec::ToJson(*PlayerStats::Instance))));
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
    auto parsed = SaveCodec::FromJson(Trim(GameManagear::Base64Decode(playerSave)));
    if (!parsed.record) return;
    PlayerStats::Instance = std::move(parsed.record);
    if (InputField* field = FieldIn(textLoadPanel)) field->SetText("");
    if (PlayerSettings::Instance) PlayerSettings::Instance->SaveLoadPanelInformation("GameLoaded");
}
