/*
 * Sums a looping music track and a fixed pool of one-shot clips into 16-bit stereo, block by
 * block. Starting a clip fills a slot with a view of its samples and gains worked out in advance;
 * mixing then advances each busy slot and empties it once its clip runs out. Callers reach a slot
 * by its number, so the number of an ended or replaced clip matches nothing. The music keeps its
 * own read position, and its gain moves towards the target only while frames are mixed.
 */
#include "frontend/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/SoundSynth.h"

namespace app {

static_assert(SoundMixer::kChannels == SoundSynth::kChannels, "the mixer works in the synthesiser's layout");

namespace {

// Frames summed at a time: the sums stay on the stack, and the audio thread never allocates.
constexpr std::size_t kBlockFrames = 256;

// NaN has to be caught first, because std::clamp compares and would hand it straight back into the
// gains.
float Clamped(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

// The 10 ms span 441 frames, so the share is 1 - exp(-1/441), about 0.0023 per frame, and some 37
// % of the distance is left after 441 frames.
SoundMixer::SoundMixer()
    // A glide of about 10 ms: fast enough to follow a slider, slow enough not to click.
    : glide_(1.0f - std::exp(-1.0f / (0.01f * static_cast<float>(SoundSynth::kSampleRate)))) {}

float SoundMixer::DbToGain(float db) {
    if (!(db > -80.0f)) return 0.0f;  // also NaN
    if (db >= 0.0f) return 1.0f;
    return std::pow(10.0f, db / 20.0f);
}

std::pair<uint8_t, uint8_t> SoundMixer::PanToLevels(float pan) {
    if (std::isnan(pan)) pan = 0.0f;
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto level = [](float share) { return static_cast<uint8_t>(std::lround(255.0f * share)); };
    return {level(pan > 0.0f ? 1.0f - pan : 1.0f), level(pan < 0.0f ? 1.0f + pan : 1.0f)};
}

void SoundMixer::SetGains(Voice& voice, float volume) {
    for (int channel = 0; channel < kChannels; ++channel) {
        voice.gains[channel] = volume * static_cast<float>(voice.levels[channel]) / 255.0f;
    }
}

int SoundMixer::Start(std::span<const int16_t> clip, float volume, float pan) {
    // Going back to 0 before the increment makes the next number 1, so 0 stays reserved for free
    // slots and the int never overflows.
    if (lastNumber_ == std::numeric_limits<int>::max()) lastNumber_ = 0;
    const int number = ++lastNumber_;
    if (clip.size() < kChannels) return number;
    Voice* chosen = &voices_[0];
    for (Voice& voice : voices_) {
        if (voice.number == 0) {
            chosen = &voice;
            break;
        }
        if (voice.started < chosen->started) chosen = &voice;
    }
    Voice& voice = *chosen;
    voice.clip = clip;
    voice.frame = 0;
    voice.number = number;
    // Age has its own 64-bit counter because the voice numbers start over at 1 and could not order
    // the slots after that.
    voice.started = ++starts_;
    auto [left, right] = PanToLevels(pan);
    voice.levels[0] = left;
    voice.levels[1] = right;
    SetGains(voice, Clamped(volume));
    return number;
}

void SoundMixer::SetVolume(int voice, float volume) {
    // Number 0 would match the first free slot, so it is turned away before the search.
    if (voice == 0 || std::isnan(volume)) return;
    for (Voice& playing : voices_) {
        if (playing.number != voice) continue;
        SetGains(playing, Clamped(volume));
        return;
    }
}

int SoundMixer::Playing() const {
    return static_cast<int>(std::count_if(std::begin(voices_), std::end(voices_),
                                          [](const Voice& voice) { return voice.number != 0; }));
}

void SoundMixer::SetMusic(std::span<const int16_t> music) {
    music_ = music.size() < kChannels ? std::span<const int16_t>() : music;
    musicFrame_ = 0;
    musicGain_ = musicTarget_;
}

void SoundMixer::SetMusicGain(float gain) {
    musicTarget_ = Clamped(gain);
}

void SoundMixer::Mix(int16_t* out, std::size_t frames) {
    float sums[kBlockFrames * kChannels];
    while (frames > 0) {
        const std::size_t block = std::min(frames, kBlockFrames);
        std::fill_n(sums, block * kChannels, 0.0f);

        const std::size_t musicFrames = music_.size() / kChannels;
        for (std::size_t i = 0; musicFrames > 0 && i < block; ++i) {
            musicGain_ += (musicTarget_ - musicGain_) * glide_;
            if (std::abs(musicTarget_ - musicGain_) < 1e-4f) musicGain_ = musicTarget_;
            for (int channel = 0; channel < kChannels; ++channel) {
                sums[i * kChannels + channel] +=
                    static_cast<float>(music_[musicFrame_ * kChannels + channel]) * musicGain_;
            }
            if (++musicFrame_ >= musicFrames) musicFrame_ = 0;
        }

        for (Voice& voice : voices_) {
            if (voice.number == 0) continue;
            const std::size_t clipFrames = voice.clip.size() / kChannels;
            // The subtraction cannot wrap below zero: Start refuses clips shorter than one frame,
            // and a voice that reaches its end is freed below in the same pass.
            const std::size_t count = std::min(block, clipFrames - voice.frame);
            const int16_t* samples = voice.clip.data() + voice.frame * kChannels;
            for (std::size_t i = 0; i < count; ++i) {
                for (int channel = 0; channel < kChannels; ++channel) {
                    sums[i * kChannels + channel] +=
                        static_cast<float>(samples[i * kChannels + channel]) * voice.gains[channel];
                }
            }
            voice.frame += count;
            if (voice.frame >= clipFrames) voice = Voice{};
        }

        for (std::size_t i = 0; i < block * kChannels; ++i) {
            // Clipping comes before the cast because converting an out-of-range float to int16_t
            // is undefined.
            out[i] = static_cast<int16_t>(std::clamp(std::nearbyint(sums[i]), -32768.0f, 32767.0f));
        }
        out += block * kChannels;
        frames -= block;
    }
}

}  // namespace app
