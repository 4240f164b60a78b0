#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Settings.h"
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

    // How far a counted achievement has come: value of goal (clicks, shifts, days...); none for the ones
    // that are one event (a bird joke, a creature seen). value never passes goal.
    struct Progress {
        double value, goal;
    };
    static std::optional<Progress> ProgressOf(const MedalRow& row, const PlayerStatsInstance& record);

    // Unlocks are kept in the stored settings (not in the save, so a prestige or an import cannot take
    // them back): key "achievement" + statistic name, the local date of the unlock as YYYY-MM-DD.
    static std::string UnlockKey(const MedalRow& row);
    // Stores today's date for every earned row not stored yet.
    static void RecordUnlocks(const PlayerStatsInstance& record, platform::Settings& settings,
                              const platform::LocalDateTime& today);
    // The stored date of the unlock, or empty text while it is locked.
    static std::string UnlockedOn(const MedalRow& row, const platform::Settings& settings);
};
