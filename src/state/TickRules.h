#pragma once

#include "state/PlayerStatsInstance.h"

// The one-second payment as plain functions of the record. PlayerStats runs Tick every second of game
// time and shows the two rates on the HUD.
namespace TickRules {

// What one tick adds to attention: the idle gain × the idle booster; with the click bot (study item 9
// bought) (idle gain + click gain) × (idle booster + click booster) × 1.5, the boosters added in single
// precision.
double AttentionPerSecond(const PlayerStatsInstance& s);
// What one tick adds to cash: the idle cash gain.
double CashPerSecond(const PlayerStatsInstance& s);
// Pays one second.
void Tick(PlayerStatsInstance& s);

}  // namespace TickRules
