#pragma once

#include <map>
#include <string>

#include "platform/AudioBackend.h"

namespace platform {

// The music bus. Its exposed parameter "Volume" is the bus level in decibels (0 full, -80 silent).
class AudioMixer {
  public:
    explicit AudioMixer(AudioBackend*& backend) : backend_(backend) {}
    bool SetFloat(const std::string& name, float value);
    // False for a parameter that was never set.
    bool GetFloat(const std::string& name, float& value) const;

  private:
    AudioBackend*& backend_;
    std::map<std::string, float> values_;
};

}  // namespace platform
