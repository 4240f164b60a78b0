/*
 * Turns the stored text size into the scene's scale; Apply reads the setting back, so SetLarge
 * must store before it applies.
 */
#include "shell/TextSize.h"

#include "platform/Scene.h"

namespace TextSize {

bool Large(platform::Engine& engine) {
    return engine.settings().GetString(kSetting) == "large";
}

void SetLarge(platform::Engine& engine, bool large) {
    engine.settings().SetString(kSetting, large ? "large" : "normal");
    Apply(engine);
}

void Apply(platform::Engine& engine) {
    engine.scene().textScale = Large(engine) ? kLargeScale : 1.0f;
}

}  // namespace TextSize
