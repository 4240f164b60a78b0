/*
 * Gates a vibration on two checks made at call time, the application's vibrator and the stored
 * switch, so a change counts from the next Buzz.
 */
#include "shell/Vibration.h"

namespace Vibration {

bool Available(platform::Engine& engine) {
    return static_cast<bool>(engine.application().vibrator);
}

bool On(platform::Engine& engine) {
    return engine.settings().GetInt(kSetting, 1) != 0;
}

void SetOn(platform::Engine& engine, bool on) {
    engine.settings().SetInt(kSetting, on ? 1 : 0);
}

void Buzz(platform::Engine& engine, int milliseconds) {
    if (Available(engine) && On(engine)) engine.application().Vibrate(milliseconds);
}

}  // namespace Vibration
