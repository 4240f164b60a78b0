#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/SoundMixer.h"
#include "platform/AudioBackend.h"

namespace app {

// Plays the synthesised sounds on SDL's audio device, mixed by our own SoundMixer.
//
// Opening the audio device happens in the constructor. When there is no device (or SDL's audio driver
// cannot start), one line goes to stderr and the object stays silent: every call is then a no-op.
// The device is asked for the mixer's format (44100 Hz, stereo, 16-bit) and SDL converts the stream
// to whatever the hardware takes. Clips are synthesised the first time each is played (or ahead, with
// MakeAhead); the music is synthesised when it is first asked for (on the thread that makes the object,
// before the first frame's half second is over: ~140 ms of one core).
//
// The device pulls the stream on its own thread; every call here locks the device around the mixer,
// and never while synthesising.
class SdlAudio final : public platform::AudioBackend {
  public:
    // stop: when it turns true (the game quits), synthesising the music gives up.
    explicit SdlAudio(const std::atomic<bool>* stop = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False when the device could not be opened and everything plays silently.
    bool IsOpen() const { return device_ != 0; }
    // The music being played, or empty.
    const std::string& CurrentMusic() const { return musicName_; }
    // How many one-shot sounds are sounding now.
    int PlayingVoices() const;
    // Synthesises these clips now (on the caller's thread, before the object is handed to the one that
    // plays), so their first play does not wait for them. Nothing while quitting or without a device.
    void MakeAhead(const std::vector<std::string>& clips);
    // Whether a clip's samples are made and kept.
    bool Made(const std::string& clip) const { return samples_.count(clip) != 0; }

    void PlayClip(const std::string& clip, float volume, float pan) override;
    int StartVoice(const std::string& clip, float volume, float pan) override;
    void SetVoiceVolume(int voice, float volume) override;
    void PlayMusic(const std::string& clip) override;
    void SetMusicDb(float db) override;

  private:
    // The samples of a clip (or of the music), synthesised or read once and kept; empty for a name that
    // has no sound (reported once).
    const std::vector<int16_t>& Samples(const std::string& name);

    uint32_t device_ = 0;  // SDL's device id; 0 when there is none
    const std::atomic<bool>* stop_ = nullptr;
    // Kept while the device is open: the mixer plays them where they are.
    std::map<std::string, std::vector<int16_t>> samples_;
    std::string musicName_;
    SoundMixer mixer_;
};

}  // namespace app
