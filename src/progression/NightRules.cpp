/*
 * Answers night questions from the given time and record alone; the caller remembers whether the
 * announcement came.
 */
#include "progression/NightRules.h"

namespace NightRules {

bool IsNightHour(int hour) {
    return hour >= 1 && hour <= 5;
}

float ClickMultiplier(int hour) {
    return IsNightHour(hour) ? 2.0f : 1.0f;
}

bool AnnouncementDue(const platform::LocalDateTime& now, bool announced) {
    return !announced && now.hour == 1 && now.minute <= 2;
}

bool NightListDue(const platform::LocalDateTime& now) {
    return IsNightHour(now.hour) && now.minute == 0 && now.second <= 1;
}

// A gain of 2 per second with a booster of 1.5 pays 2 * 1.5 * 1200 = 3600.
double NightListPrize(const PlayerStatsInstance& s) {
    return s.actualAttenionIdleGain * static_cast<double>(s.idleAttentionBooster) * 1200.0;
}

}  // namespace NightRules
