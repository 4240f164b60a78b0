#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Text.h"

struct PlayerStatsInstance;

// The character creation panel of a new game (the component sits on the panel): the player picks a
// portrait, types a nick and a city and confirms. A few joke cities and nicks are refused with a joke,
// one nick deletes the account (the game quits three seconds later and nothing is saved, because
// saving waits while this panel is open), and nicks on two localized lists get a small head start.
// Nick and city are stored in lower case.
class CharacterCreate : public platform::Component {
  public:
    // The portrait buttons; portrait i is chosen by ChoseCharacter(i). 0 and 1 are female, 2 and up male.
    std::vector<platform::GameObject*> characterButtons;
    std::optional<int32_t> chosedChracter;
    platform::InputField* city = nullptr;
    platform::Button* create = nullptr;
    // The panel's message line (refusals).
    platform::Text* information = nullptr;
    platform::InputField* nick = nullptr;

    // Keeps create interactable exactly when nick and city are filled in and a portrait is chosen; closes
    // the panel when the record it was opened for is replaced by one that has a character (a game
    // imported from this screen).
    void OnEnable() override;
    void Update() override;

    // The chosen portrait is fully opaque, the others dimmed.
    void ChoseCharacter(int index);
    // Fills the nick with a proposal from the user-name list.
    void GetRandomName();
    // Confirms, or refuses: a refused city first, then a refused nick, then the quitting nick.
    void CreateCharacter();

    static constexpr const char* kQuittingNick = "qklkmisu";
    static constexpr double kQuitDelaySeconds = 3;

  private:
    platform::Routine QuitAfterDelay();
    // Whether the nick is one of the pieces of a comma-separated localized list (pieces not trimmed).
    static bool InList(const std::string& listKey, const std::string& nickName);

    const PlayerStatsInstance* openedFor_ = nullptr;
    std::array<std::string, 3> charcaterNames{"zovoze", "czerwik", "czerwikov"};
    std::array<std::string, 3> cityNames{"sosnowiec", "radom", "łódź"};
};
