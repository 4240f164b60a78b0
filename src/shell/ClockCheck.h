#pragma once

#include <cstdint>

#include "platform/Settings.h"
#include "state/PlayerStatsInstance.h"

// The clock-rollback check. The record's savedCheatTime follows the latest clock value seen (kept also
// in the setting "checkTime"); while the clock stands behind it, playerAbuse is 1 and the time away
// pays nothing.
//
// One start with the clock far ahead (a wrong date, a dead battery) would otherwise stop offline gain
// until the clock reaches that date. So once the clock has stood behind and run steadily (never going
// back) for kSteadySeconds, the latest value seen is forgotten and the clock is trusted from there. The
// settings "clockBehindSince" (when the clock was first found behind) and "clockBehindLatest" (the
// latest value seen since) keep that between runs.
namespace ClockCheck {

inline constexpr int64_t kSteadySeconds = 86400;

// True when this check is the first to find the clock behind: the player is to be told, once.
bool Check(PlayerStatsInstance& record, platform::Settings& settings, int64_t nowUnix);

}  // namespace ClockCheck
