#include "progression/NightScenery.h"

#include "platform/Engine.h"
#include "progression/NightMode.h"

void NightScenery::Update() {
    bool night = NightMode::IsNightHour(engine().clock().LocalNow().hour);
    if (background) background->picture = night ? nightPicture : dayPicture;
    if (moonIcon && moonIcon->activeSelf() != night) moonIcon->SetActive(night);
}
