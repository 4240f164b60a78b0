#include "platform/AudioSource.h"

#include "platform/Engine.h"

namespace platform {

void AudioSource::Play() {
    ++playCount;
    engine().PlayClipAtPoint(clip, gameObject().WorldPosition(), volume);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

}  // namespace platform
