#include "app/SdlAudio.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

#include "frontend/SoundSynth.h"

namespace app {

namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms of latency at 44100 Hz

void SDLCALL FillStream(void* mixer, Uint8* stream, int bytes) {
    // SDL counts bytes and the mixer counts frames: in 16-bit stereo, 4096 bytes are 1024 frames.
    static_cast<SoundMixer*>(mixer)->Mix(
        reinterpret_cast<int16_t*>(stream),
        static_cast<std::size_t>(bytes) / (sizeof(int16_t) * SoundMixer::kChannels));
}

// Keeps the device's thread out of the mixer for the life of the object.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudio::SdlAudio(const std::atomic<bool>* stop) : stop_(stop) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "attention-span: no audio (%s); playing without sound\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SoundSynth::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = SoundMixer::kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = FillStream;
    wanted.userdata = &mixer_;
    // No changes allowed: whatever the hardware takes, SDL converts the mixer's stream to it.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        std::fprintf(stderr, "attention-span: cannot open the audio device (%s); playing without sound\n",
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    // Closed before the members go, as the mixer plays straight out of samples_.
    SDL_CloseAudioDevice(device_);  // waits for the device's thread to leave the mixer
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::PlayingVoices() const {
    if (device_ == 0) return 0;
    DeviceLock lock(device_);
    return mixer_.Playing();
}

const std::vector<int16_t>& SdlAudio::Samples(const std::string& name) {
    auto found = samples_.find(name);
    if (found != samples_.end()) return found->second;
    std::vector<int16_t> samples;
    if (name != SoundSynth::kMusicName) {
        samples = SoundSynth::Render(name);
    } else {
        samples = SoundSynth::RenderMusic(stop_);
    }
    if (samples.empty()) {
        static const std::vector<int16_t> kNone;
        if (stop_ && stop_->load()) return kNone;  // quitting: not worth a word, nor a place in the map
        std::fprintf(stderr, "attention-span: no sound named \"%s\"; it stays silent\n", name.c_str());
    }
    return samples_.emplace(name, std::move(samples)).first->second;
}

void SdlAudio::MakeAhead(const std::vector<std::string>& clips) {
    if (device_ == 0) return;
    for (const std::string& clip : clips) {
        if (stop_ && stop_->load()) return;
        Samples(clip);
    }
}

void SdlAudio::PlayClip(const std::string& clip, float volume, float pan) {
    // Written as a negated test so that NaN is turned away as well.
    if (!(volume > 0.0f)) return;  // a one-shot sound that is silent stays silent: no voice for it
    StartVoice(clip, volume, pan);
}

int SdlAudio::StartVoice(const std::string& clip, float volume, float pan) {
    if (device_ == 0) return mixer_.Start({}, volume, pan);  // a number, and nothing to play
    const std::vector<int16_t>& samples = Samples(clip);
    DeviceLock lock(device_);
    return mixer_.Start(samples, volume, pan);
}

void SdlAudio::SetVoiceVolume(int voice, float volume) {
    if (device_ == 0) return;
    DeviceLock lock(device_);
    mixer_.SetVolume(voice, volume);
}

void SdlAudio::PlayMusic(const std::string& clip) {
    if (device_ == 0) return;
    if (clip == musicName_) return;  // keeps playing where it is
    {
        DeviceLock lock(device_);
        // The old music is detached before the new is made, so there is no music while Samples
        // works.
        mixer_.SetMusic({});
    }
    musicName_.clear();
    if (clip.empty()) return;
    const std::vector<int16_t>& samples = Samples(clip);
    // Less than one whole frame cannot be played; musicName_ stays empty, so asking for the same
    // clip again is not ignored.
    if (samples.size() < SoundMixer::kChannels) return;
    DeviceLock lock(device_);
    mixer_.SetMusic(samples);
    musicName_ = clip;
}

void SdlAudio::SetMusicDb(float db) {
    if (device_ == 0) return;
    DeviceLock lock(device_);
    mixer_.SetMusicGain(SoundMixer::DbToGain(db));
}

}  // namespace app
