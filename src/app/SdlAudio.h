#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/AudioBackend.h"

struct Mix_Chunk;

namespace app {

// Plays the synthesised sounds through SDL_mixer.
//
// Opening the audio device happens in the constructor. When there is no device (or SDL's audio driver
// cannot start), one line goes to stderr and the object stays silent: every call is then a no-op.
// Clips are synthesised and converted to the device's format the first time each is played.
//
// One-shot clips share a pool of mixer channels (the oldest is cut when all are busy). The music does
// not use a channel: it is mixed by a music hook, so its level follows the music bus exactly, down to
// -80 dB, and level changes glide over a few milliseconds instead of clicking.
class SdlAudio final : public platform::AudioBackend {
  public:
    // musicCache: the folder the music is kept in once synthesised (empty: synthesise it every time);
    // stop: when it turns true (the game quits), synthesising the music gives up.
    explicit SdlAudio(std::filesystem::path musicCache = {}, const std::atomic<bool>* stop = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False when the device could not be opened and everything plays silently.
    bool IsOpen() const { return open_; }
    // The music being played, or empty.
    const std::string& CurrentMusic() const { return musicName_; }

    void PlayClip(const std::string& clip, float volume, float pan) override;
    int StartVoice(const std::string& clip, float volume, float pan) override;
    void SetVoiceVolume(int voice, float volume) override;
    void PlayMusic(const std::string& clip) override;
    void SetMusicDb(float db) override;

    // Linear gain of a bus level in decibels: 10^(db/20), 1 at 0 dB and above, 0 at -80 dB and below
    // (and for NaN).
    static float DbToGain(float db);
    // Mixer panning levels (left, right), 0..255, for pan -1 (left) .. 1 (right): the centre leaves both
    // sides at full level and moving to one side lowers only the other.
    static std::pair<uint8_t, uint8_t> PanToLevels(float pan);

    static constexpr int kEffectChannels = 16;

    // The music hook's state, shared with the audio thread (defined with the hook).
    struct MusicBus;

  private:
    // The converted clip, or nullptr for a name that has no sound (reported once).
    Mix_Chunk* Chunk(const std::string& name);

    bool open_ = false;
    bool musicUsable_ = false;  // the device takes 16-bit samples, which the music hook writes
    std::map<std::string, Mix_Chunk*> chunks_;
    // The clips' samples, played where they are when the device takes them as they are (44100 Hz,
    // stereo, 16-bit): no converted copy is made then.
    std::map<std::string, std::vector<int16_t>> samples_;
    bool nativeFormat_ = false;
    std::filesystem::path musicCache_;
    const std::atomic<bool>* stop_ = nullptr;
    // The voice number last started on each effect channel, so a change reaches only that sound.
    int channelVoice_[kEffectChannels] = {};
    int nextVoice_ = 0;
    std::string musicName_;
    std::unique_ptr<MusicBus> bus_;
};

}  // namespace app
