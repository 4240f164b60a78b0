/*
 * Keeps the last value of each parameter by name and forwards "Volume" at once; while backend_ is
 * null the level is only stored.
 */
#include "platform/AudioMixer.h"

namespace platform {

bool AudioMixer::SetFloat(const std::string& name, float value) {
    values_[name] = value;
    if (name == "Volume" && backend_) backend_->SetMusicDb(value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    value = it->second;
    return true;
}

}  // namespace platform
