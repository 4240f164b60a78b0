/*
 * Runs the panel that gives a new game its character. Update enables the confirm button from the
 * fields and the chosen portrait, and CreateCharacter then either shows a refusal and leaves the
 * panel open, or writes the choice into the shared player record and closes the panel. OnEnable
 * remembers which record was current, so that Update can notice a replacement.
 */
#include "character/CharacterCreate.h"

#include <algorithm>

#include "character/TextCase.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Strings.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

template <size_t N>
bool Contains(const std::array<std::string, N>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void CharacterCreate::OnEnable() {
    openedFor_ = PlayerStats::Instance.get();
}

void CharacterCreate::Update() {
    // A game imported from here already has its character: nothing is left to create.
    const PlayerStatsInstance* record = PlayerStats::Instance.get();
    // Records are told apart by address. A new record without a nick leaves the panel open, since
    // it still needs a character.
    if (record && record != openedFor_ && !record->characterNick.empty()) {
        gameObject().SetActive(false);
        return;
    }
    if (!create) return;
    create->interactable =
        nick && !nick->text().empty() && city && !city->text().empty() && chosedChracter.has_value();
}

void CharacterCreate::ChoseCharacter(int index) {
    chosedChracter = index;
    // Empty slots and buttons without an Image are skipped. Choosing 1 of three gives alphas 144,
    // 255 and 144.
    for (size_t i = 0; i < characterButtons.size(); ++i) {
        Image* image = characterButtons[i] ? characterButtons[i]->GetComponent<Image>() : nullptr;
        if (!image) continue;
        image->color = Color::Bytes(255, 255, 255, static_cast<int>(i) == index ? 255 : 144);
    }
}

void CharacterCreate::GetRandomName() {
    if (nick && GameManagear::Instance) nick->SetText(GameManagear::Instance->GenerateRandomName());
}

bool CharacterCreate::InList(const std::string& listKey, const std::string& nickName) {
    auto pieces = platform::Split(GameManagear::TranslateText(listKey), ',');
    // The match is exact and CreateCharacter passes a lower-case nick, so a list piece with
    // capitals never matches.
    return std::find(pieces.begin(), pieces.end(), nickName) != pieces.end();
}

void CharacterCreate::CreateCharacter() {
    if (!nick || !city || !chosedChracter) return;
    std::string lowerNick = TextCase::ToLower(nick->text());
    std::string lowerCity = TextCase::ToLower(city->text());
    auto tell = [this](const std::string& text) {
        if (information) information->text = text;
    };
    // Each refusal returns before the record is touched, so the player can correct the field and
    // confirm again.
    if (Contains(cityNames, lowerCity)) {
        tell(GameManagear::TranslateText("NormalCity"));
        return;
    }
    if (Contains(charcaterNames, lowerNick)) {
        tell(GameManagear::TranslateText("ZovozeJoke"));
        return;
    }
    if (lowerNick == kQuittingNick) {
        tell(GameManagear::TranslateText("DeleteAccount"));
        // The wait runs as a coroutine, leaving the message on screen until the game quits.
        StartCoroutine(QuitAfterDelay());
        return;
    }

    tell("");
    PlayerStatsInstance& s = *PlayerStats::Instance;
    s.characterId = *chosedChracter;
    s.characterNick = lowerNick;
    s.characterCity = lowerCity;
    if (GameManagear::Instance) GameManagear::Instance->SetGender();
    // The lists are checked independently: a nick on both ends with attention 50, not 75, and with
    // both boosters raised by 0.1.
    if (InList("PopularPlusNicks", s.characterNick)) {
        s.actualAttention = 25;
        s.clickAttentionBooster += 0.1f;
    }
    if (InList("PopularBotsNicks", s.characterNick)) {
        s.actualAttention = 50;
        s.idleAttentionBooster += 0.1f;
    }
    gameObject().SetActive(false);
}

Routine CharacterCreate::QuitAfterDelay() {
    co_await WaitForSeconds{kQuitDelaySeconds};
    engine().application().Quit();
}
