#pragma once

#include <string>

#include "platform/Clock.h"
#include "state/PlayerStatsInstance.h"

// Night mode, by the local clock: from 01:00:00 to 05:59:59 every click counts double; in the first
// three minutes after 01:00 the game announces the night once per launch; in the first two seconds of
// each night hour the night list appears, and pressing it pays 20 minutes of the basic idle attention
// with a random user's remark. Unlocks runs these steps in its frame sequence (only while no panel is
// open) and binds NightList to the night-list object.
class NightMode {
  public:
    static bool IsNightHour(int hour) { return hour >= 1 && hour <= 5; }
    static float ClickMultiplier(int hour) { return IsNightHour(hour) ? 2.0f : 1.0f; }

    // True in the frame the announcement is due: 01:00:00 to 01:02:59, once per launch.
    bool AnnouncementDue(const platform::LocalDateTime& now);
    // The announcement with remark number remark (0 to 12).
    static std::string AnnouncementText(int remark);
    // The night list appears in the first two seconds of a night hour.
    static bool NightListDue(const platform::LocalDateTime& now);

    // The night list's prize: 1200 seconds of the basic per-second attention, the single-precision idle
    // booster widened.
    static double NightListPrize(const PlayerStatsInstance& record);
    // What the pressed night list says: user's remark number remark (0 to 11) and the prize paid.
    static std::string NightListText(const std::string& user, int remark, double prize);

  private:
    bool showedNightMode = false;  // the announcement came during this launch
};
