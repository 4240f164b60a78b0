#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

// The store rating prompt. It opens by itself when the game starts with at least a million attention and
// the player was never asked, and after every prestige until the player has gone to the store page from
// it. ratedGame in the record: 0 never asked, 1 asked, 2 the store page was opened.
class RateOpenAndroid : public platform::Component {
  public:
    // Set when the component starts.
    static RateOpenAndroid* Instance;

    platform::GameObject* androidPanel = nullptr;
    // The prompt's text; when unset, the first text on the panel, looked up when the component starts.
    platform::Text* android = nullptr;
    // The game's page in the main store and in the alternative store (GameManagear::amazonCompile picks
    // one); settings of the build, read from content.
    std::string androidStoreUrl;
    std::string amazonStoreUrl;

    void Start() override;
    void OnDestroy() override;

    // Toggles the prompt, shows the text of "RateGame" and marks the player as asked.
    void OpenRateAndroidPanel();
    // The store button: marks the store as visited, opens the store page and toggles the prompt.
    void MarketOpen();
    // The close button: hides the prompt when it is shown, shows it otherwise.
    void DisableEnablePanel();

    static constexpr double kAttentionToAsk = 1000000;
};
