#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A particle effect that plays for duration seconds of game time; the front end draws its sparks.
class ParticleSystem : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::ParticleSystem;
    float duration = 1;
    bool playOnAwake = true;
    bool loop = false;
    Color startColor;
    std::string picture = "fxSpark";
    int count = 12;
    void Play();
    bool isPlaying() const { return playing_; }
    // Seconds since it started playing.
    double elapsed() const;
    void OnEnable() override;
    void Update() override;

  private:
    bool playing_ = false;
    double startedAt_ = 0;
};

}  // namespace platform
