#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace app {

// Mixes the game's sounds into one stream, without any device: the one-shot clips on a pool of voices
// and the looping music under them. Everything is in SoundSynth's format (signed 16-bit, 44100 frames a
// second, two channels interleaved); whoever plays the stream converts it to what the device takes.
//
// Clips and music are handed over as views of samples that must stay alive while they may sound. The
// mixer is not thread-safe: a device that pulls the stream from another thread locks around every call.
class SoundMixer {
  public:
    static constexpr int kVoices = 16;
    static constexpr int kChannels = 2;

    SoundMixer();

    // Starts a clip once at volume 0..1 (clamped; NaN is silence) and pan -1 (left) .. 1 (right) on a
    // free voice, or in place of the voice started first when all are busy. Returns the voice's number,
    // never 0; an empty clip takes no voice (its number then reaches nothing). A silent voice still
    // plays: its volume may rise while it sounds.
    int Start(std::span<const int16_t> clip, float volume, float pan);
    // Changes a voice's volume from the next mixed frame on; a voice that has ended, or was cut for a
    // newer one, ignores it (and so does NaN).
    void SetVolume(int voice, float volume);
    // How many voices are sounding.
    int Playing() const;

    // Loops these samples as the music from their start (empty: no music). A new music starts at the
    // level asked for, without a glide.
    void SetMusic(std::span<const int16_t> music);
    // The music's linear gain (0..1); the level glides there over about 10 ms, so a change never clicks.
    void SetMusicGain(float gain);

    // Writes the next `frames` frames (2 × frames samples): the music times its gain plus every voice
    // times its volume and pan levels, rounded and clipped to 16 bits.
    void Mix(int16_t* out, std::size_t frames);

    // Linear gain of a bus level in decibels: 10^(db/20), 1 at 0 dB and above, 0 at -80 dB and below
    // (and for NaN).
    static float DbToGain(float db);
    // Panning levels (left, right), 0..255, for pan -1 (left) .. 1 (right): the centre leaves both
    // sides at full level and moving to one side lowers only the other.
    static std::pair<uint8_t, uint8_t> PanToLevels(float pan);

  private:
    struct Voice {
        std::span<const int16_t> clip;
        std::size_t frame = 0;  // next frame to play
        int number = 0;         // 0: free
        uint64_t started = 0;   // order of starting, to find the oldest
        uint8_t levels[kChannels] = {};
        float gains[kChannels] = {};  // volume × level / 255, per channel
    };
    static void SetGains(Voice& voice, float volume);

    Voice voices_[kVoices];
    int lastNumber_ = 0;
    uint64_t starts_ = 0;

    std::span<const int16_t> music_;
    std::size_t musicFrame_ = 0;
    float musicGain_ = 1.0f;    // applied now, gliding towards musicTarget_
    float musicTarget_ = 1.0f;  // asked for
    float glide_;               // share of the remaining distance covered per frame
};

}  // namespace app
