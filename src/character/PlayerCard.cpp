/*
 * Copies the record's portrait and nick to the card each frame, writing only what differs, and
 * hides the card without a record, nick or portraits.
 */
#include "character/PlayerCard.h"

#include "state/PlayerStats.h"

void PlayerCard::Update() {
    const PlayerStatsInstance* record = PlayerStats::Instance.get();
    const bool shown = record && !record->characterNick.empty() && !portraits.empty();
    if (card && card->activeSelf() != shown) card->SetActive(shown);
    if (!shown) return;
    // A negative or too large id falls back to the first portrait: 5 with three portraits shows 0.
    const size_t id = record->characterId >= 0 ? static_cast<size_t>(record->characterId) : 0;
    const std::string& picture = portraits[id < portraits.size() ? id : 0];
    if (face && face->picture != picture) face->picture = picture;
    if (!nick) return;
    nick->richText = false;  // the player's own text: shown as typed, never read as markup
    if (nick->text != record->characterNick) nick->text = record->characterNick;
}
