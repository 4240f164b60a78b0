#include "shell/SetSFX.h"

#include "platform/GameObject.h"
#include "state/PlayerStats.h"

using namespace platform;

AudioSource* SetSFX::source() {
    return gameObject().GetComponent<AudioSource>();
}

void SetSFX::ApplyVolume() {
    AudioSource* audio = source();
    if (audio && PlayerStats::Instance) audio->SetVolume(PlayerStats::Instance->sfxVolume);
}

void SetSFX::Start() {
    ApplyVolume();
}

void SetSFX::FixedUpdate() {
    ApplyVolume();
}

void SetSFX::OnEnable() {
    if (!PlayOnStart) return;
    // The volume is set first: an object enabled before its first step plays at the player's level.
    ApplyVolume();
    if (AudioSource* audio = source()) audio->Play();
}
