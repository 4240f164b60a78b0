#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "frontend/SoundMixer.h"
#include "frontend/SoundSynth.h"

namespace app {
namespace {

constexpr std::size_t kChannels = SoundMixer::kChannels;

// A clip of `frames` frames holding the same left and right value throughout.
std::vector<int16_t> Constant(std::size_t frames, int16_t left, int16_t right) {
    std::vector<int16_t> clip;
    for (std::size_t i = 0; i < frames; ++i) {
        clip.push_back(left);
        clip.push_back(right);
    }
    return clip;
}

// The next `frames` frames of the mixer, mixed the way a device pulls them: in blocks of `block`.
std::vector<int16_t> Pull(SoundMixer& mixer, std::size_t frames, std::size_t block = 1024) {
    std::vector<int16_t> out(frames * kChannels, 12345);  // nothing may be left unwritten
    for (std::size_t at = 0; at < frames; at += block) {
        mixer.Mix(out.data() + at * kChannels, std::min(block, frames - at));
    }
    return out;
}

TEST(SoundMixerLevels, DecibelsBecomeLinearGain) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float db;
        float gain;
    };
    const Case cases[] = {
        {0.0f, 1.0f},         {-6.0206f, 0.5f}, {-20.0f, 0.1f},        {-40.0f, 0.01f}, {-60.0f, 0.001f},
        {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},   {-80.1f, 0.0f},        {-200.0f, 0.0f}, {-inf, 0.0f},
        {6.0f, 1.0f},         {inf, 1.0f},      {std::nanf(""), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SoundMixer::DbToGain(c.db), c.gain, c.gain * 1e-3f + 1e-9f) << c.db << " dB";
    }
}

TEST(SoundMixerLevels, PanLowersOnlyTheFarSide) {
    struct Case {
        float pan;
        int left;
        int right;
    };
    const Case cases[] = {
        {0.0f, 255, 255},  {-1.0f, 255, 0}, {1.0f, 0, 255},  {0.5f, 128, 255},
        {-0.5f, 255, 128}, {3.0f, 0, 255},  {-3.0f, 255, 0}, {std::nanf(""), 255, 255},
    };
    for (const Case& c : cases) {
        auto [left, right] = SoundMixer::PanToLevels(c.pan);
        EXPECT_EQ(left, c.left) << "pan " << c.pan;
        EXPECT_EQ(right, c.right) << "pan " << c.pan;
    }
}

// A clip played alone comes out as its own samples with the pan levels applied, then silence: it ends
// in the middle of a block and nothing of it is repeated or lost.
TEST(SoundMixer, AClipAloneComesOutAsItsSamplesWithItsPanLevels) {
    const std::vector<int16_t> coin = SoundSynth::Render("coin");
    ASSERT_FALSE(coin.empty());
    const std::size_t frames = coin.size() / kChannels;
    ASSERT_NE(frames % 1024, 0u) << "the clip should end inside a block";
    for (float pan : {0.0f, -1.0f, 1.0f, 0.5f, -0.25f}) {
        SoundMixer mixer;
        mixer.Start(coin, 1.0f, pan);
        const std::vector<int16_t> out = Pull(mixer, frames + 1500);
        const auto [left, right] = SoundMixer::PanToLevels(pan);
        const float levels[] = {left / 255.0f, right / 255.0f};
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < coin.size(); ++i) {
            const float expected = std::nearbyint(static_cast<float>(coin[i]) * levels[i % kChannels]);
            if (out[i] != static_cast<int16_t>(expected)) ++wrong;
        }
        EXPECT_EQ(wrong, 0u) << "pan " << pan;
        if (pan == 0.0f) {
            EXPECT_TRUE(std::equal(coin.begin(), coin.end(), out.begin())) << "centred: untouched";
        }
        EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(coin.size()), out.end(),
                                [](int16_t s) { return s == 0; }))
            << "pan " << pan << ": silence after the clip";
        EXPECT_EQ(mixer.Playing(), 0);
    }
}

// The music mixed at 0 dB is, sample for sample, the music the synthesiser makes, and it loops without
// a seam.
TEST(SoundMixer, TheMusicAtFullLevelIsTheSynthesisedMusic) {
    const std::vector<int16_t> synthesised = SoundSynth::RenderMusic();
    ASSERT_FALSE(synthesised.empty());

    SoundMixer mixer;
    mixer.SetMusicGain(SoundMixer::DbToGain(0.0f));
    mixer.SetMusic(synthesised);
    const std::size_t frames = synthesised.size() / kChannels;
    const std::vector<int16_t> out = Pull(mixer, frames + 3000);
    EXPECT_TRUE(std::equal(synthesised.begin(), synthesised.end(), out.begin()));
    EXPECT_TRUE(std::equal(out.begin() + static_cast<std::ptrdiff_t>(synthesised.size()), out.end(),
                           synthesised.begin()))
        << "the loop starts over at its first sample";
}

// Two voices and the music add up, each at its own volume and pan.
TEST(SoundMixer, VoicesAndMusicAddUp) {
    const std::vector<int16_t> a = Constant(3000, 1000, 1000);
    const std::vector<int16_t> b = Constant(2000, -300, 600);
    const std::vector<int16_t> music = Constant(500, 50, -50);
    SoundMixer mixer;
    mixer.SetMusic(music);
    mixer.Start(a, 0.5f, -1.0f);  // left only, at half
    mixer.Start(b, 1.0f, 0.0f);
    EXPECT_EQ(mixer.Playing(), 2);
    const std::vector<int16_t> out = Pull(mixer, 3500, 700);
    EXPECT_EQ(out[0], 500 - 300 + 50);
    EXPECT_EQ(out[1], 600 - 50);
    EXPECT_EQ(out[2 * 1999], 500 - 300 + 50) << "last frame of the shorter voice";
    EXPECT_EQ(out[2 * 2000], 500 + 50) << "the shorter voice has ended";
    EXPECT_EQ(out[2 * 2000 + 1], -50);
    EXPECT_EQ(out[2 * 3000], 50) << "only the music is left";
    EXPECT_EQ(mixer.Playing(), 0);
}

// Loud sounds together saturate at the ends of the 16-bit range instead of wrapping round.
TEST(SoundMixer, ClipsAtTheEndsOfSixteenBits) {
    const std::vector<int16_t> loud = Constant(100, 30000, -30000);
    const std::vector<int16_t> music = Constant(100, 20000, -20000);
    SoundMixer mixer;
    mixer.SetMusic(music);
    mixer.Start(loud, 1.0f, 0.0f);
    mixer.Start(loud, 1.0f, 0.0f);
    const std::vector<int16_t> out = Pull(mixer, 200);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
    EXPECT_EQ(out[2 * 100], 20000) << "the clipped voices have ended; the music is untouched";
    EXPECT_EQ(out[2 * 100 + 1], -20000);
}

// With every voice busy the voice started first is cut; the newcomer keeps its own pan and volume, and a
// change meant for the cut voice does not reach the one that took its place.
TEST(SoundMixer, TheOldestVoiceIsCutWhenAllAreBusy) {
    std::vector<std::vector<int16_t>> clips;
    for (int i = 1; i <= SoundMixer::kVoices + 2; ++i) {
        clips.push_back(Constant(10000, static_cast<int16_t>(10 * i), static_cast<int16_t>(10 * i)));
    }
    SoundMixer mixer;
    std::vector<int> numbers;
    for (int i = 0; i < SoundMixer::kVoices; ++i) numbers.push_back(mixer.Start(clips[i], 1.0f, 0.0f));
    Pull(mixer, 100);
    const int newcomer = mixer.Start(clips[SoundMixer::kVoices], 1.0f, -1.0f);
    EXPECT_EQ(mixer.Playing(), SoundMixer::kVoices);
    mixer.SetVolume(numbers[0], 0.0f);
    std::vector<int16_t> out = Pull(mixer, 1);
    const int all = 10 * SoundMixer::kVoices * (SoundMixer::kVoices + 1) / 2;  // voices 1..16
    EXPECT_EQ(out[0], all - 10 + 170) << "voice 1 cut, voice 17 on the left";
    EXPECT_EQ(out[1], all - 10) << "voice 17 is panned fully left";

    mixer.Start(clips[SoundMixer::kVoices + 1], 1.0f, 0.0f);  // cuts voice 2 next, not the newcomer
    mixer.SetVolume(newcomer, 0.5f);
    out = Pull(mixer, 1);
    EXPECT_EQ(out[0], all - 10 - 20 + 85 + 180);
    EXPECT_EQ(out[1], all - 10 - 20 + 180);
}

// A voice's volume follows changes while it sounds (even from silence); once it has ended, a change
// meant for it reaches nothing, not even a new voice on the same place.
TEST(SoundMixer, VolumeChangesReachOnlyAVoiceThatStillSounds) {
    const std::vector<int16_t> clip = Constant(300, 1000, 1000);
    SoundMixer mixer;
    const int voice = mixer.Start(clip, 0.0f, 0.0f);
    EXPECT_EQ(mixer.Playing(), 1) << "a silent voice still plays";
    EXPECT_EQ(Pull(mixer, 100)[0], 0);
    mixer.SetVolume(voice, 0.25f);
    EXPECT_EQ(Pull(mixer, 100)[0], 250);
    mixer.SetVolume(voice, std::nanf(""));
    mixer.SetVolume(voice, 7.0f);  // clamped to full
    EXPECT_EQ(Pull(mixer, 150)[0], 1000);
    EXPECT_EQ(mixer.Playing(), 0);

    const int next = mixer.Start(clip, 0.5f, 0.0f);
    EXPECT_NE(next, voice);
    mixer.SetVolume(voice, 1.0f);
    mixer.SetVolume(0, 1.0f);
    EXPECT_EQ(Pull(mixer, 1)[0], 500);
}

TEST(SoundMixer, AnEmptyClipTakesNoVoiceButGetsANumber) {
    SoundMixer mixer;
    const int first = mixer.Start({}, 1.0f, 0.0f);
    const std::vector<int16_t> half = {1000};  // not even one whole frame
    const int second = mixer.Start(half, 1.0f, 0.0f);
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(mixer.Playing(), 0);
    EXPECT_EQ(Pull(mixer, 4)[0], 0);
}

// A change of the music's level glides: no step between frames is large enough to click, the level
// settles exactly where it was asked to (silence at -80 dB), and a new music starts at the level asked.
TEST(SoundMixer, TheMusicLevelGlidesWithoutClicks) {
    const std::vector<int16_t> music = Constant(10000, 10000, 10000);
    SoundMixer mixer;
    mixer.SetMusic(music);
    EXPECT_EQ(Pull(mixer, 10)[0], 10000);

    mixer.SetMusicGain(SoundMixer::DbToGain(-80.0f));
    std::vector<int16_t> out = Pull(mixer, 4410, 512);  // 100 ms
    EXPECT_LT(out[0], 10000);
    EXPECT_GT(out[0], 9900) << "the first frame moves only a little";
    int largestStep = 10000 - out[0];
    for (std::size_t i = 2; i < out.size(); i += 2) {
        EXPECT_LE(out[i], out[i - 2]) << "frame " << i / 2;
        largestStep = std::max(largestStep, out[i - 2] - out[i]);
    }
    EXPECT_LT(largestStep, 40);
    EXPECT_EQ(out[out.size() - 2], 0) << "silence within 100 ms";
    EXPECT_TRUE(std::all_of(out.end() - 200, out.end(), [](int16_t s) { return s == 0; }));

    mixer.SetMusicGain(SoundMixer::DbToGain(-6.0206f));
    out = Pull(mixer, 4410);
    EXPECT_GT(out[0], 0);
    EXPECT_LT(out[0], 100);
    EXPECT_EQ(out[out.size() - 2], 5000);

    mixer.SetMusic({});
    mixer.SetMusicGain(1.0f);  // asked while no music plays
    mixer.SetMusic(music);     // starts at the level asked for, with no glide up from 0.5
    EXPECT_EQ(Pull(mixer, 1)[0], 10000);
    mixer.SetMusic({});
    const std::vector<int16_t> quiet = Constant(10, 7, 7);
    mixer.Start(quiet, 1.0f, 0.0f);
    EXPECT_EQ(Pull(mixer, 1)[0], 7) << "no music";
}

}  // namespace
}  // namespace app
