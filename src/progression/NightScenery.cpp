/*
 * Picks the background from the local hour each frame, and switches the moon only when its state
 * differs.
 */
#include "progression/NightScenery.h"

#include "platform/Engine.h"
#include "progression/NightRules.h"

void NightScenery::Update() {
    bool night = NightRules::IsNightHour(engine().clock().LocalNow().hour);
    if (background) background->picture = night ? nightPicture : dayPicture;
    if (moonIcon && moonIcon->activeSelf() != night) moonIcon->SetActive(night);
}
