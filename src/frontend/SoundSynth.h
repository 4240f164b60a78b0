#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Every sound of the game, synthesised in code: no sample files ship with the game.
//
// Format of everything returned here: signed 16-bit PCM, 44100 frames per second, two channels
// interleaved (left, right, left, right, ...). One-shot clips are centred (both channels equal; the
// mixer pans them); the music spreads its voices a little across the stereo field.
//
// Output is deterministic: noise comes from a generator seeded by the clip's name, so the same name
// always renders the same samples. Every clip fades in and out (no click at either end) and peaks well
// below full scale, so several can overlap in the mixer without clipping.
class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // The name under which the music loop is asked for (AudioBackend::PlayMusic).
    static constexpr const char* kMusicName = "music";

    // Names of all one-shot clips, in a fixed order:
    // key0..key7 (key presses on the central object), coin, buy, levelup, fail, win, pop, bird, whoosh,
    // night, button.
    static std::vector<std::string> ClipNames();
    // The clips that take several milliseconds to synthesise (a frame's time or more: "win" about 12 ms,
    // "night" 6, "levelup" 4; the others 3 ms or less, see game_bench's ClipSynthesis), worth making
    // ahead of their first play. Together they hold about 0.8 MB of samples.
    static std::vector<std::string> SlowClipNames();

    // The samples of one clip; an unknown name gives an empty vector.
    static std::vector<int16_t> Render(const std::string& name);

    // A gentle 24-second loop (chords, an arpeggio and a soft bass). Notes that ring past the end are
    // wrapped to the start, so playing it over and over has no seam. Empty when *stop turns true before
    // it is done (it looks between bars, a few dozen milliseconds apart).
    static std::vector<int16_t> RenderMusic(const std::atomic<bool>* stop = nullptr);
};

}  // namespace app
