#pragma once

#include <array>
#include <vector>

#include "state/PlayerStatsInstance.h"

// The game's 21 achievements: each a condition on the record and the three identifiers the reporting
// hook takes (the game-services identifier, the statistic name, the second service's identifier).
// Nothing remembers a report: a condition that holds is reported at every check.
struct MedalRow {
    const char* serviceId;        // a GPGSIds constant
    const char* statistic;        // a short plain word
    const char* secondServiceId;  // eight digits; placeholders until the game is registered there
    bool (*holds)(const PlayerStatsInstance&);
};

class Achievements {
  public:
    // The rows in the order they are tested.
    static const std::array<MedalRow, 21>& Rows();
    // The rows whose condition holds for this record, in table order.
    static std::vector<const MedalRow*> Earned(const PlayerStatsInstance& record);
};
