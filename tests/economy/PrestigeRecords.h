#pragma once

#include <cstdint>

#include "state/PlayerStatsInstance.h"

// The two-reset table the prestige tests share: the first reset needs shop items 0 and 1 at their
// maximum (10 and 20) and job 1 done 3 times, the second items 0 to 2 (plus the 5 levels the first
// gave) and job 2 done 4 times.
// A record that meets every requirement of reset d (0 or 1); the cost is 540000 attention.
inline PlayerStatsInstance ReadyForReset(int32_t d) {
    PlayerStatsInstance r;
    r.deletedAccounts = d;
    r.givedMaxUpgradeLevels = d == 0 ? 0 : 5;
    const int32_t extra = r.givedMaxUpgradeLevels;
    r.shopProgress[0] = 10 + extra;
    r.shopProgress[1] = 20 + extra;
    r.shopProgress[2] = d == 0 ? 0 : 30 + extra;
    r.workProgress[1] = 3;
    r.workProgress[2] = d == 0 ? 0 : 4;
    r.actualAttenionIdleGain = 10;
    r.idleAttentionBooster = 1.5f;
    r.actualAttention = 600000;  // above the cost, below what opens the rating prompt at start
    return r;
}
