#include "shell/SetSFX.h"

#include "platform/GameObject.h"
#include "state/PlayerStats.h"

using namespace platform;

AudioSource* SetSFX::source() {
    // Found once: a component goes only with its object, so the source lives as long as this one does.
    // Until one is on the object (added after this one, or never), it is looked for again.
    if (!source_) source_ = gameObject().GetComponent<AudioSource>();
    return source_;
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
