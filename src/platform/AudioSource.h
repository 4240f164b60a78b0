#pragma once

#include <string>

#include "platform/Component.h"

namespace platform {

// A sound source on an object: Play sends its clip to the audio device at its volume, panned by the
// object's position. Changing the volume reaches the sound it is playing.
class AudioSource : public Component {
  public:
    std::string clip;
    bool playOnAwake = false;
    void Play();
    void Awake() override;
    float volume() const { return volume_; }
    void SetVolume(float volume);
    int playCount = 0;

  private:
    float volume_ = 1;
    int voice_ = 0;  // the last sound played, 0 before the first
};

}  // namespace platform
