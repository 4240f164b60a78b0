/*
 * Takes a drop from its spawn sound through its fall to a single payout, after which the object is
 * destroyed.
 */
#include "events/PlusDrop.h"

#include "platform/Engine.h"
#include "shell/GameManagear.h"
#include "shell/Messages.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

// Full volume when there is no player record to read the setting from.
float Volume() {
    return PlayerStats::Instance ? PlayerStats::Instance->sfxVolume : 1.0f;
}

}  // namespace

void PlusDrop::Start() {
    if (!plus) plus = gameObject().GetComponent<Rigidbody2D>();
    engine().PlayClipAtPoint(spawn, gameObject().WorldPosition(), Volume());
}

void PlusDrop::Update() {
    if (!plus) return;
    // The gravity scale itself remembers the stop, so a body that starts with scale 0 never falls
    // either.
    const bool panelOpen = GameManagear::Instance && GameManagear::Instance->guiActivated > 0;
    // A drop that was stopped once stays stopped.
    plus->gravityScale = panelOpen || plus->gravityScale == 0 ? 0 : kFallingGravity;
}

void PlusDrop::OnPress() {
    if (collected_ || !PlayerStats::Instance) return;
    collected_ = true;
    PlayerStatsInstance& s = *PlayerStats::Instance;
    // A click gain of 2 with a booster of 1.5 pays 2 × 1.5 × 125 = 375.
    s.actualAttention +=
        s.actualAttentionClickGain * static_cast<double>(s.clickAttentionBooster) * kClicksWorth;
    if (!s.showedPlusTip) {
        Messages::Show(GameManagear::TranslateText("PlusDrop"));
        s.showedPlusTip = true;
    }
    const Vec3 here = gameObject().WorldPosition();
    engine().PlayClipAtPoint(pick, here, s.sfxVolume);
    if (pickEffect) scene().Instantiate(pickEffect, here);
    scene().Destroy(gameObject());
}
