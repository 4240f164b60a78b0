/*
 * Moves the recorded time forward with the clock, or raises the flag when the clock is behind it.
 */
#include "shell/ClockCheck.h"

namespace ClockCheck {

void Check(PlayerStatsInstance& record, platform::Settings& settings, int64_t nowUnix) {
    if (record.savedCheatTime < nowUnix) {
        settings.SetLong("checkTime", nowUnix);
        record.savedCheatTime = settings.GetLong("checkTime");
        record.playerAbuse = 0;
    } else if (nowUnix < record.savedCheatTime) {
        // savedCheatTime is left alone, so with 1000 saved a clock of 900 sets the flag, 1000
        // changes nothing and 1001 clears it.
        record.playerAbuse = 1;
    }
}

}  // namespace ClockCheck
