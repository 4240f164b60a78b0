#pragma once

#include "platform/Clock.h"
#include "state/PlayerStatsInstance.h"

// Night mode's rules as plain functions of the local time and the record. NightMode and Unlocks call
// them, tell the night's jokes and show the night list.
namespace NightRules {

// Night hours: 01:00:00 to 05:59:59 local time.
bool IsNightHour(int hour);
// The click attention factor: 2 at night, else 1.
float ClickMultiplier(int hour);
// The announcement is due from 01:00:00 to 01:02:59, when it has not come yet in this launch.
bool AnnouncementDue(const platform::LocalDateTime& now, bool announced);
// The night list appears in the first two seconds of a night hour.
bool NightListDue(const platform::LocalDateTime& now);
// The night list's prize: 1200 seconds (20 minutes) of the basic per-second attention, the
// single-precision idle booster widened; the click bot plays no part.
double NightListPrize(const PlayerStatsInstance& s);

}  // namespace NightRules
