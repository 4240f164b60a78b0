#pragma once

#include <optional>
#include <string>
#include <vector>

// How a simulated player plays: when the game is opened each day, for how long, how fast the phone is
// tapped, and which choices the player refuses.
struct Profile {
    std::string name;
    std::string description;
    // Local hours at which a session starts, one per session, in order within a day.
    std::vector<int> sessionHours;
    double minutesPerSession = 10;
    // 0: a player who never taps (--taps leaves such a player alone).
    double tapsPerSecond = 4;
    // False: the player never buys the course that replaces tapping with a bot.
    bool takesClickBot = true;
    // The player opens the game on every this many days (1: every day), from day 1 on.
    int everyDays = 1;

    // On the days the player plays.
    double activeSecondsPerDay() const { return sessionHours.size() * minutesPerSession * 60; }
};

// The shipped profiles: "active", "twice-a-day", "once-a-day", "idle" and "no-click-bot".
const std::vector<Profile>& Profiles();
std::optional<Profile> FindProfile(const std::string& name);
