/*
 * Turns the running game into a line of Base64 and a pasted text back into a game. Gameloaded
 * checks, decodes and parses the text, brings it into range and parks the record in pending_,
 * where it waits for ConfirmImport or CancelImport. ConfirmImport writes the current game to
 * storage before it replaces PlayerStats::Instance, so a failed write leaves the running game in
 * place. Export and import share playerSave, which holds whichever text was handled last.
 */
#include "state/TextSaveManagear.h"

#include <optional>

#include "platform/Base64.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "state/PlayerStats.h"
#include "state/RecordRanges.h"
#include "state/SaveCodec.h"

using namespace platform;

namespace {

std::string Translated(Engine& engine, const std::string& key) {
    return engine.localization().Get(key);
}

// Gives null for a missing panel too, so callers need one test before using the field.
InputField* FieldIn(GameObject* panel) {
    return panel ? panel->GetComponentInChildren<InputField>() : nullptr;
}

// "Rank: Lurker · attention 1.50K · cash $12.00" in the current language.
std::string Summary(Engine& e, const PlayerStatsInstance& r) {
    // The rank's name is looked up by number: actualRank 3 asks for the key "RankName3".
    return Translated(e, "ImportConfirmRank") + " " +
           Translated(e, "RankName" + std::to_string(r.actualRank)) + "\n" +
           Translated(e, "ImportConfirmAttention") + " " +
           PlayerStats::AmountText(e, r.actualAttention, true) + "   " + Translated(e, "ImportConfirmCash") +
           " " + PlayerStats::AmountText(e, r.actualCash, false);
}

}  // namespace

void TextSaveManagear::SaveText() {
    // Needs a live PlayerStats::Instance. The text stays in playerSave even when there is no panel
    // to show it.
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
    // Drops a record still waiting from an earlier paste, so that a refused text cannot leave the
    // older one for ConfirmImport to install.
    pending_.reset();
    // Counted in bytes before trimming: 262144 bytes pass, 262145 are refused.
    if (gameText.size() > kMaxPastedBytes) {
        playerSave.clear();
        return Refuse("the text is " + std::to_string(gameText.size()) + " bytes, more than a save can be");
    }
    playerSave = Trim(gameText);
    // Counted after trimming, so blanks around the text do not help: 49 characters are refused, 50
    // go on to decoding.
    if (RecordRanges::CharacterCount(playerSave) < kMinPastedCharacters) {
        // A copy cut short, or something else: the player hears why nothing happened.
        return Refuse("it is " + std::to_string(RecordRanges::CharacterCount(playerSave)) +
                          " characters long, too short for a save",
                      "ImportTooShort");
    }
    auto parsed = SaveCodec::FromSave(Trim(Base64::DecodeOrKeep(playerSave)));
    // The parser's error goes to the log only; the player sees the default "ImportFailed" message.
    if (!parsed.record) return Refuse(parsed.error);
    // Done before the comparison is built, so the player is shown the values that would really be
    // installed.
    RecordRanges::ApplyAndLog(*parsed.record, PlayerStats::Save ? PlayerStats::Save->bounds : RecordBounds{},
                              engine().clock().UnixSeconds(), "the pasted save");
    // Must come before ConfirmImport, which does nothing while pending_ is empty.
    pending_ = std::move(parsed.record);
    if (!importConfirmPanel) return ConfirmImport();
    if (importConfirmText) importConfirmText->text = Comparison(*pending_);
    importConfirmPanel->SetActive(true);
}

void TextSaveManagear::ConfirmImport() {
    // A second yes, or a yes after a cancel, ends here because pending_ is already null.
    if (!pending_) return;
    // The game being replaced stays on disk, whatever the pasted one turns out to be, beside the ones
    // the imports before it replaced.
    Storage& storage = engine().storage();
    std::optional<std::string> kept =
        storage.WriteStamped(kBeforeImportName, engine().clock().UnixSeconds(),
                             SaveCodec::ToJson(*PlayerStats::Instance), kBeforeImportKept);
    // The pasted record is dropped but the text stays in the load panel's field, so LoadText can
    // try it again.
    if (!kept) {
        Log::Error("cannot keep the current game before the import; nothing was replaced");
        pending_.reset();
        if (importConfirmPanel) importConfirmPanel->SetActive(false);
        if (PlayerStats::tellPlayer) PlayerStats::tellPlayer(Translated(engine(), "SaveFailed"));
        return;
    }
    // The language is this device's choice, not the pasted game's: the game keeps speaking the language
    // on screen, and the features that only exist in one language follow that.
    pending_->gameLanguage = PlayerStats::Instance->gameLanguage;
    // Comes after the backup and the language copy, since both read the old Instance.
    PlayerStats::Instance = std::move(pending_);
    if (importConfirmPanel) importConfirmPanel->SetActive(false);
    if (InputField* field = FieldIn(textLoadPanel)) field->SetText("");
    if (PlayerStats::tellPlayer) PlayerStats::tellPlayer(engine().localization().Get("GameLoaded"));
}

void TextSaveManagear::CancelImport() {
    pending_.reset();
    if (importConfirmPanel) importConfirmPanel->SetActive(false);
}

void TextSaveManagear::Refuse(const std::string& why, const std::string& messageKey) {
    Log::Info("the pasted text was not imported: " + why);
    if (PlayerStats::tellPlayer) PlayerStats::tellPlayer(Translated(engine(), messageKey));
}

std::string TextSaveManagear::Comparison(const PlayerStatsInstance& pasted) const {
    return "<b>" + Translated(engine(), "ImportConfirmCurrent") + "</b>\n" +
           Summary(engine(), *PlayerStats::Instance) + "\n\n<b>" +
           Translated(engine(), "ImportConfirmPasted") + "</b>\n" + Summary(engine(), pasted) + "\n\n" +
           Translated(engine(), "ImportConfirmQuestion");
}
