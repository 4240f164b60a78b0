#pragma once

#include <cstdint>
#include <span>

#include "state/PlayerStatsInstance.h"

// A press on the central object as plain functions of the record, the click jokes' scene values and the
// draws. ClickGainHandle draws, calls them, then plays the sounds, spawns the effects and shows the
// joke and the gain.
namespace ClickRules {

// The cash bonus: a draw from 0 to 24 of exactly 23 (one press in 25) pays kCashBonus while the cash
// earned today is below the daily limit.
inline constexpr int32_t kCashDrawEnd = 25;  // the draw's upper bound, excluded
inline constexpr int32_t kCashDrawWins = 23;
inline constexpr double kCashBonus = 25;
// The special gain: a draw from 0 to 29 of exactly 23 (one press in 30) from rank 1 on pays 1.5 times.
inline constexpr int32_t kSpecialDrawEnd = 30;
inline constexpr int32_t kSpecialDrawWins = 23;
inline constexpr int32_t kSpecialRank = 1;
inline constexpr double kSpecialFactor = 1.5;
// The plus drop: a draw from 0 to 100 of at most 1 (2 in 101) from rank 1 on.
inline constexpr int32_t kDropDrawEnd = 101;
inline constexpr int32_t kDropDrawAtMost = 1;
inline constexpr int32_t kDropRank = 1;
// The observers come on every 50th click below the 200th.
inline constexpr int32_t kObserverEvery = 50;
inline constexpr int32_t kObserversBefore = 200;

// The click jokes as the scene gives them: unlockAt[j] is the click count from which joke j may come;
// last is the number of the last joke.
struct Jokes {
    std::span<const int32_t> unlockAt;
    int32_t last = 0;
};

// Presses count while the click bot is not built; with it the tick clicks instead.
bool PressesCount(const PlayerStatsInstance& s);
// The most cash the click bonus pays in a day: 500 + 200 × the level of the discount course.
double DailyCashLimit(const PlayerStatsInstance& s);
// What an ordinary press adds to attention: the gain per click × the night's multiplier × the click
// booster, in double precision from left to right.
double AttentionPerClick(const PlayerStatsInstance& s);

struct Draws {
    int32_t cash = 0;     // 0 .. kCashDrawEnd - 1
    int32_t special = 0;  // 0 .. kSpecialDrawEnd - 1
};
struct Click {
    bool counted = false;  // false while the click bot works: nothing changed
    int32_t joke = -1;     // the joke due at this click ("ClickJoke<joke>"), -1 for none
    bool cashBonus = false;
    bool special = false;
    double attention = 0;    // what the press added to attention
    bool observers = false;  // this click brings the observers
};
// One press: counts the click, moves on to the next joke when one is due, pays the cash bonus and the
// attention the draws give.
Click Press(PlayerStatsInstance& s, const Jokes& jokes, Draws draws);
// Whether the plus drop of this draw (0 .. kDropDrawEnd - 1) falls.
bool DropFalls(const PlayerStatsInstance& s, int32_t draw);

}  // namespace ClickRules
