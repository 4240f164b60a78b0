#pragma once

#include <cstdint>

#include "platform/Settings.h"
#include "state/PlayerStatsInstance.h"

// The clock-rollback check. The record's savedCheatTime follows the latest clock value seen (kept also
// in the setting "checkTime"); while the clock stands behind it, playerAbuse is 1 and the time away
// pays nothing.
namespace ClockCheck {

void Check(PlayerStatsInstance& record, platform::Settings& settings, int64_t nowUnix);

}  // namespace ClockCheck
