#pragma once

#include <set>
#include <string>

#include "platform/AudioBackend.h"

namespace app {

// The game's sounds through the page's WebAudio: the clips and the music are synthesised here
// (SoundSynth) the first time they are wanted and handed to the page as sample buffers. Browsers let a
// page sound only after the player's first press, so until Allow nothing is played: clips asked for
// before are dropped (they were moments that have passed), the music and its level are remembered.
class WebAudio : public platform::AudioBackend {
  public:
    void PlayClip(const std::string& clip, float volume, float pan) override;
    int StartVoice(const std::string& clip, float volume, float pan) override;
    void SetVoiceVolume(int voice, float volume) override;
    void PlayMusic(const std::string& clip) override;
    void SetMusicDb(float db) override;

    void Allow();
    bool allowed() const { return allowed_; }

  private:
    // Hands the samples of a clip (or the music) to the page once.
    void Provide(const std::string& name);

    bool allowed_ = false;
    std::string music_;
    float musicDb_ = 0;
    std::set<std::string> provided_;
    int nextVoice_ = 0;
};

}  // namespace app
