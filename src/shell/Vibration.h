#pragma once

#include "platform/Engine.h"

// The short vibrations that answer a purchase or a rank-up, where the device can vibrate (the front end
// gave the application a vibrator) and the player has not switched them off. The switch is the setting
// "vibration" (on unless set to 0), the player's like the language, not the game's: it stays out of the
// save.
namespace Vibration {

inline constexpr const char* kSetting = "vibration";
inline constexpr int kPurchaseMilliseconds = 25;
inline constexpr int kRankUpMilliseconds = 90;

// Whether there is anything to vibrate (and so a switch to show).
bool Available(platform::Engine& engine);
bool On(platform::Engine& engine);
void SetOn(platform::Engine& engine, bool on);
// Vibrates for so long when the device can and the player wants it.
void Buzz(platform::Engine& engine, int milliseconds);

}  // namespace Vibration
