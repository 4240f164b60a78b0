#include "app/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <vector>

#include "frontend/MusicCache.h"
#include "frontend/SoundSynth.h"

namespace app {

struct SdlAudio::MusicBus {
    Mix_Chunk* chunk = nullptr;  // samples in the device's format, looped
    std::size_t position = 0;    // next sample (not frame) to play
    int channels = 2;
    float gain = 1.0f;   // applied now, gliding towards targetGain
    float glide = 1.0f;  // share of the remaining distance covered per frame
    std::atomic<float> targetGain{1.0f};
};

namespace {

constexpr int kEffectsGroup = 1;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44100 Hz

void SDLCALL MixMusicHook(void* data, Uint8* stream, int bytes) {
    auto& bus = *static_cast<SdlAudio::MusicBus*>(data);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const std::size_t outCount = static_cast<std::size_t>(bytes) / sizeof(int16_t);
    const auto* samples = reinterpret_cast<const int16_t*>(bus.chunk->abuf);
    const std::size_t count = bus.chunk->alen / sizeof(int16_t);
    const float target = bus.targetGain.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < outCount; ++i) {
        if (i % static_cast<std::size_t>(bus.channels) == 0) {
            bus.gain += (target - bus.gain) * bus.glide;
            if (std::abs(target - bus.gain) < 1e-4f) bus.gain = target;
        }
        float value = static_cast<float>(samples[bus.position]) * bus.gain;
        out[i] = static_cast<int16_t>(std::clamp(value, -32768.0f, 32767.0f));
        if (++bus.position >= count) bus.position = 0;
    }
}

Mix_Chunk* ChunkFromSamples(const std::vector<int16_t>& samples) {
    if (samples.empty()) return nullptr;
    std::vector<uint8_t> wav = SoundSynth::EncodeWav(samples);
    // The mixer copies and converts the samples to the device's rate and layout.
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path musicCache, const std::atomic<bool>* stop)
    : musicCache_(std::move(musicCache)), stop_(stop), bus_(std::make_unique<MusicBus>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "attention-span: no audio (%s); playing without sound\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(SoundSynth::kSampleRate, MIX_DEFAULT_FORMAT, SoundSynth::kChannels, kChunkFrames) !=
        0) {
        std::fprintf(stderr, "attention-span: cannot open the audio device (%s); playing without sound\n",
                     Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kEffectChannels);
    Mix_GroupChannels(0, kEffectChannels - 1, kEffectsGroup);

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    musicUsable_ = format == AUDIO_S16SYS && channels > 0;
    nativeFormat_ = musicUsable_ && frequency == SoundSynth::kSampleRate && channels == SoundSynth::kChannels;
    if (!musicUsable_) {
        std::fprintf(stderr, "attention-span: the audio device does not take 16-bit samples; no music\n");
        return;
    }
    bus_->channels = channels;
    // A glide of about 10 ms: fast enough to follow a slider, slow enough not to click.
    bus_->glide = 1.0f - std::exp(-1.0f / (0.01f * static_cast<float>(frequency)));
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

float SdlAudio::DbToGain(float db) {
    if (!(db > -80.0f)) return 0.0f;  // also NaN
    if (db >= 0.0f) return 1.0f;
    return std::pow(10.0f, db / 20.0f);
}

std::pair<uint8_t, uint8_t> SdlAudio::PanToLevels(float pan) {
    if (std::isnan(pan)) pan = 0.0f;
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto level = [](float share) { return static_cast<uint8_t>(std::lround(255.0f * share)); };
    return {level(pan > 0.0f ? 1.0f - pan : 1.0f), level(pan < 0.0f ? 1.0f + pan : 1.0f)};
}

Mix_Chunk* SdlAudio::Chunk(const std::string& name) {
    auto found = chunks_.find(name);
    if (found != chunks_.end()) return found->second;
    std::vector<int16_t> samples;
    if (name != SoundSynth::kMusicName) {
        samples = SoundSynth::Render(name);
    } else if (musicCache_.empty()) {
        samples = SoundSynth::RenderMusic(stop_);
    } else {
        samples = MusicCache(musicCache_).Samples(stop_);
    }
    if (samples.empty() && stop_ && stop_->load()) return nullptr;  // quitting: not worth a word
    Mix_Chunk* chunk = nullptr;
    if (nativeFormat_ && !samples.empty()) {
        const std::vector<int16_t>& kept = samples_[name] = std::move(samples);
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(kept.data())),
                                  static_cast<Uint32>(kept.size() * sizeof(int16_t)));
    } else {
        chunk = ChunkFromSamples(samples);
    }
    if (!chunk) {
        std::fprintf(stderr, "attention-span: no sound named \"%s\"; it stays silent\n", name.c_str());
    }
    chunks_.emplace(name, chunk);
    return chunk;
}

void SdlAudio::PlayClip(const std::string& clip, float volume, float pan) {
    if (!(volume > 0.0f)) return;  // a one-shot sound that is silent stays silent: no channel for it
    StartVoice(clip, volume, pan);
}

int SdlAudio::StartVoice(const std::string& clip, float volume, float pan) {
    const int voice = ++nextVoice_;
    if (!open_) return voice;
    // A silent voice still takes a channel: the slider may raise it while it plays.
    if (std::isnan(volume)) volume = 0.0f;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return voice;
    int channel = Mix_GroupAvailable(kEffectsGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kEffectsGroup);
        if (channel < 0) return voice;
        // Halting first, because starting over a playing channel drops the panning set below.
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    auto [left, right] = PanToLevels(pan);
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, 0) >= 0 && channel < kEffectChannels) channelVoice_[channel] = voice;
    return voice;
}

void SdlAudio::SetVoiceVolume(int voice, float volume) {
    if (!open_ || std::isnan(volume)) return;
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        if (channelVoice_[channel] != voice) continue;
        if (Mix_Playing(channel)) {
            Mix_Volume(channel,
                       static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        }
        return;
    }
}

void SdlAudio::PlayMusic(const std::string& clip) {
    if (!open_ || !musicUsable_) return;
    if (clip == musicName_) return;   // keeps playing where it is
    Mix_HookMusic(nullptr, nullptr);  // waits for the audio thread to leave the hook
    musicName_.clear();
    if (clip.empty()) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk || chunk->alen < sizeof(int16_t)) return;
    bus_->chunk = chunk;
    bus_->position = 0;
    bus_->gain = bus_->targetGain.load();
    musicName_ = clip;
    Mix_HookMusic(MixMusicHook, bus_.get());
}

void SdlAudio::SetMusicDb(float db) {
    bus_->targetGain.store(DbToGain(db));
}

}  // namespace app
