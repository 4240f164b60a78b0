#pragma once

#include <string>
#include <vector>

#include "platform/AudioBackend.h"

namespace platform {

// Audio for tests and tools: nothing is heard, every request is recorded.
class HeadlessAudio : public AudioBackend {
  public:
    struct Played {
        std::string clip;
        float volume;
        float pan;
    };
    void PlayClip(const std::string& clip, float volume, float pan) override {
        played.push_back({clip, volume, pan});
    }
    void PlayMusic(const std::string& clip) override { music = clip; }
    void SetMusicDb(float db) override { musicDb = db; }

    std::vector<Played> played;
    std::string music;
    float musicDb = 0;
};

}  // namespace platform
