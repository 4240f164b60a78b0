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
    // A voice is its entry in played (numbered from 1); a change of its volume rewrites the entry.
    int StartVoice(const std::string& clip, float volume, float pan) override {
        played.push_back({clip, volume, pan});
        return static_cast<int>(played.size());
    }
    void SetVoiceVolume(int voice, float volume) override {
        if (voice >= 1 && voice <= static_cast<int>(played.size()))
            played[static_cast<size_t>(voice - 1)].volume = volume;
    }
    void PlayMusic(const std::string& clip) override { music = clip; }
    void SetMusicDb(float db) override { musicDb = db; }

    std::vector<Played> played;
    std::string music;
    float musicDb = 0;
};

}  // namespace platform
