#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "progression/Achievements.h"

// The game's own list of achievements, for players without a game-services client: every achievement
// with its name and condition (labels of the scene), and here its picture and status: the date it was
// unlocked, else its progress where it has one ("37/50"), else "Locked". Filled at every opening, after
// storing the unlocks of the moment.
class AchievementsPanel : public platform::Component {
  public:
    struct Row {
        const MedalRow* medal = nullptr;
        platform::Image* icon = nullptr;
        platform::Text* status = nullptr;
    };
    std::vector<Row> rows;
    platform::Text* summary = nullptr;  // "Unlocked: 7/21"

    void OnEnable() override;
    void Refresh();
    // A row's status text for this record and these stored unlocks.
    static std::string StatusText(const MedalRow& medal, const PlayerStatsInstance& record,
                                  const platform::Settings& settings);
};
