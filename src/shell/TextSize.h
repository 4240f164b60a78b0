#pragma once

#include "platform/Engine.h"

// The player's text size: normal, or large, where every text is drawn up to kLargeScale times its size
// as far as its box holds it (the front ends' text layout falls back towards the normal size where it
// does not). It is the setting "textSize" ("normal" or "large"), the player's like the language, not
// the game's: it stays out of the save. It applies to the scene at once.
namespace TextSize {

inline constexpr const char* kSetting = "textSize";
inline constexpr float kLargeScale = 1.2f;

bool Large(platform::Engine& engine);
// Stores the choice and applies it.
void SetLarge(platform::Engine& engine, bool large);
// Gives the scene the stored choice's text scale (at start).
void Apply(platform::Engine& engine);

}  // namespace TextSize
