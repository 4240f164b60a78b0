#pragma once

#include "platform/Localization.h"
#include "platform/Settings.h"
#include "state/PlayerStatsInstance.h"

// Which language the game speaks: the stored "language" when there is one; else the device's, stored
// for next time, when there is a table for it; else English, storing nothing. The record's gameLanguage
// follows what was stored or chosen.
namespace LanguageChoice {

void Apply(platform::Localization& localization, platform::Settings& settings, PlayerStatsInstance& record);

}  // namespace LanguageChoice
