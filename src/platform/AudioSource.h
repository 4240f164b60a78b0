#pragma once

#include <string>

#include "platform/Component.h"

namespace platform {

// A sound source on an object: Play sends its clip to the audio device at its volume, panned by the
// object's position.
class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1;
    bool playOnAwake = false;
    void Play();
    void Awake() override;
    int playCount = 0;
};

}  // namespace platform
