/*
 * Compares the clock with savedCheatTime: a later clock is trusted at once, an equal one changes
 * nothing, and an earlier one starts or continues a timed run kept in the settings.
 */
#include "shell/ClockCheck.h"

namespace ClockCheck {

namespace {

constexpr const char* kBehindSince = "clockBehindSince";
constexpr const char* kBehindLatest = "clockBehindLatest";

void Trust(PlayerStatsInstance& record, platform::Settings& settings, int64_t nowUnix) {
    settings.SetLong("checkTime", nowUnix);
    record.savedCheatTime = settings.GetLong("checkTime");
    record.playerAbuse = 0;
    if (settings.GetLong(kBehindSince) != 0) {
        settings.SetLong(kBehindSince, 0);
        settings.SetLong(kBehindLatest, 0);
    }
}

}  // namespace

bool Check(PlayerStatsInstance& record, platform::Settings& settings, int64_t nowUnix) {
    if (record.savedCheatTime < nowUnix) {
        Trust(record, settings, nowUnix);
        return false;
    }
    if (nowUnix == record.savedCheatTime) return false;
    int64_t since = settings.GetLong(kBehindSince);
    // Taken before since is overwritten, so a run that starts over does not report a first time
    // again.
    const bool first = since == 0;
    // Set back again while behind: the steady run starts over.
    if (first || nowUnix < settings.GetLong(kBehindLatest)) {
        since = nowUnix;
        settings.SetLong(kBehindSince, since);
    }
    // With a run begun at 1000, a check at 87399 still counts as behind, and one at 87400 is
    // trusted.
    if (nowUnix - since >= kSteadySeconds) {
        Trust(record, settings, nowUnix);
        return false;
    }
    settings.SetLong(kBehindLatest, nowUnix);
    record.playerAbuse = 1;
    return first;
}

}  // namespace ClockCheck
