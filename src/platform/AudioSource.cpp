/*
 * Play remembers the number of the voice it starts so that SetVolume can reach it; after a second
 * Play, an earlier voice still sounding keeps its volume.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

void AudioSource::Play() {
    ++playCount;
    voice_ = engine().PlayVoiceAtPoint(clip, gameObject().WorldPosition(), volume_);
}

void AudioSource::SetVolume(float volume) {
    volume = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // also NaN
    if (volume == volume_) return;
    volume_ = volume;
    if (voice_ != 0) engine().audio().SetVoiceVolume(voice_, volume_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

}  // namespace platform
