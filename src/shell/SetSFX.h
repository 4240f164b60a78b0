#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"

// A sound-effect source: keeps the sound source on its object at the player's effects volume (checked at
// every fixed step, so moving the slider reaches a playing sound at once) and, with PlayOnStart, plays it
// each time the object is enabled (a panel's opening sound, a spawned effect's sound).
class SetSFX : public platform::Component {
  public:
    bool PlayOnStart = false;

    void Start() override;
    void FixedUpdate() override;
    void OnEnable() override;

  private:
    void ApplyVolume();
    platform::AudioSource* source();

    platform::AudioSource* source_ = nullptr;  // the object's sound source, once found
};
