#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

// The statistics panel: the rank's name, the three gains, the two boosters and the nick, filled each time
// the panel opens (and after a prestige), plus the control that opens the face collection.
//
// With the click bot (study item 9) bought, presses earn nothing and the one-second tick pays the combined
// gain: the per-second label then shows that combined gain and the per-click label zero.
class Statistics : public platform::Component {
  public:
    // Set when the panel is first shown; a refresh asked for before then is skipped.
    static Statistics* Instance;

    platform::GameObject* lennyPanel = nullptr;
    // 0 rank name, 1 cash per second, 2 attention per second, 3 attention per click, 4 click booster,
    // 5 idle booster, 6 nick.
    std::array<platform::Text*, 7> statstic{};

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetStatisticInformations();
    void ShowLennyPanel();
};
