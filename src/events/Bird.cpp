/*
 * Moves the bird left and answers an accepted press with effects, a joke and an update of the
 * player record before it leaves.
 */
#include "events/Bird.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"

using namespace platform;

void Bird::FixedUpdate() {
    Fly(-kSpeed, 0);
}

void Bird::OnPress() {
    if (PanelOpen() || Pressed() || !PlayerStats::Instance) return;
    PlayerStatsInstance& s = *PlayerStats::Instance;
    const Vec3 here = gameObject().WorldPosition();
    if (particle) scene().Instantiate(particle, here);
    Messages::Show(GameManagear::TranslateText("BirdJoke" + std::to_string(s.birdJoke)));
    engine().PlayClipAtPoint(click, here, s.sfxVolume);
    // Raised after the text lookup, so a counter of 3 shows "BirdJoke3" and leaves 4 for the next
    // bird.
    s.birdJoke += 1;
    s.actualBirdDay = engine().clock().LocalNow().day;
    Leave();
}
