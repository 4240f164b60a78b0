/*
 * Holds the built-in table of players and finds one by its exact name, giving an empty optional
 * for an unknown name.
 */
#include "Profile.h"

const std::vector<Profile>& Profiles() {
    // Values follow the struct's field order; rows that leave out the last one get everyDays 1, so
    // only "idle" skips days.
    static const std::vector<Profile> profiles{
        {"active", "three sessions of 10 minutes a day, 4 taps a second", {8, 13, 19}, 10, 4, true},
        {"twice-a-day", "two sessions of 5 minutes a day, 4 taps a second", {8, 20}, 5, 4, true},
        {"once-a-day", "one session of 2 minutes a day, 4 taps a second", {19}, 2, 4, true},
        {"idle", "one session of 2 minutes every second day, 4 taps a second", {19}, 2, 4, true, 2},
        {"no-click-bot", "the active player who never takes the click-bot course", {8, 13, 19}, 10, 4, false},
    };
    return profiles;
}

std::optional<Profile> FindProfile(const std::string& name) {
    for (const Profile& p : Profiles())
        if (p.name == name) return p;
    return std::nullopt;
}
