#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "frontend/CacheFile.h"
#include "frontend/SoundSynth.h"

namespace app {
namespace {

constexpr int kFullScale = 32767;

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

// Second difference of one channel at a frame, reading the samples as a loop. A smooth waveform has
// small ones; a jump shows up as a spike even when the jump itself is small.
int Bend(const std::vector<int16_t>& samples, int channel, long frame) {
    const long frames = static_cast<long>(samples.size() / 2);
    auto at = [&](long f) {
        return static_cast<int>(samples[((f % frames + frames) % frames) * 2 + channel]);
    };
    return std::abs(at(frame + 1) - 2 * at(frame) + at(frame - 1));
}

TEST(SoundSynthNames, CoverEveryGameSoundOnceEach) {
    std::vector<std::string> names = SoundSynth::ClipNames();
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a clip name is listed twice";
    for (const char* expected :
         {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7", "coin", "buy", "levelup", "fail",
          "win", "pop", "bird", "whoosh", "night", "button"}) {
        EXPECT_TRUE(unique.count(expected)) << expected;
    }
    EXPECT_FALSE(unique.count(SoundSynth::kMusicName)) << "the music is not a one-shot clip";
}

TEST(SoundSynthNames, UnknownNamesRenderNothing) {
    for (const char* name : {"", "key8", "Coin", "coin ", "music", "nope"}) {
        EXPECT_TRUE(SoundSynth::Render(name).empty()) << '"' << name << '"';
    }
}

class EveryClip : public testing::TestWithParam<std::string> {};

TEST_P(EveryClip, IsAShortAudibleStereoSoundBelowFullScale) {
    std::vector<int16_t> samples = SoundSynth::Render(GetParam());
    ASSERT_FALSE(samples.empty());
    ASSERT_EQ(samples.size() % SoundSynth::kChannels, 0u) << "half a frame";
    double seconds = static_cast<double>(samples.size() / SoundSynth::kChannels) / SoundSynth::kSampleRate;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 3.0);
    int peak = Peak(samples);
    EXPECT_LT(peak, kFullScale * 9 / 10) << "leaves headroom for overlapping sounds";
    EXPECT_GT(peak, kFullScale / 10) << "barely audible";
}

TEST_P(EveryClip, StartsAndEndsInSilence) {
    std::vector<int16_t> samples = SoundSynth::Render(GetParam());
    ASSERT_GE(samples.size(), 200u);
    // A jump from or to silence is heard as a click: a tenth of a millisecond from either end the
    // clip is still close to zero.
    const std::size_t edge = 4 * SoundSynth::kChannels;
    std::vector<int16_t> head(samples.begin(), samples.begin() + edge);
    std::vector<int16_t> tail(samples.end() - edge, samples.end());
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    EXPECT_LT(Peak(head), kFullScale / 20);
    EXPECT_LT(Peak(tail), kFullScale / 20);
}

TEST_P(EveryClip, RendersTheSameSamplesEveryTime) {
    EXPECT_EQ(SoundSynth::Render(GetParam()), SoundSynth::Render(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(AllClips, EveryClip, testing::ValuesIn(SoundSynth::ClipNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(SoundSynthKeys, TheEightKeyPressesSoundDifferent) {
    std::set<std::vector<int16_t>> distinct;
    for (int key = 0; key < 8; ++key) distinct.insert(SoundSynth::Render("key" + std::to_string(key)));
    EXPECT_EQ(distinct.size(), 8u);
}

class MusicLoop : public testing::Test {
  protected:
    static void SetUpTestSuite() { music_ = new std::vector<int16_t>(SoundSynth::RenderMusic()); }
    static void TearDownTestSuite() {
        delete music_;
        music_ = nullptr;
    }
    static std::size_t Frames() { return music_->size() / SoundSynth::kChannels; }
    static std::vector<int16_t>* music_;
};
std::vector<int16_t>* MusicLoop::music_ = nullptr;

TEST_F(MusicLoop, LastsHalfAMinuteOrSoAndStaysQuiet) {
    ASSERT_EQ(music_->size() % SoundSynth::kChannels, 0u);
    double seconds = static_cast<double>(Frames()) / SoundSynth::kSampleRate;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 40.0);
    int peak = Peak(*music_);
    EXPECT_LT(peak, kFullScale / 2) << "background music, under the effects";
    EXPECT_GT(peak, kFullScale / 20);
}

TEST_F(MusicLoop, WrapsWithoutAJump) {
    const long frames = static_cast<long>(Frames());
    const long around = 2000;
    for (int channel = 0; channel < SoundSynth::kChannels; ++channel) {
        int last = (*music_)[static_cast<std::size_t>(frames - 1) * 2 + channel];
        int first = (*music_)[static_cast<std::size_t>(channel)];
        EXPECT_LT(std::abs(first - last), kFullScale / 100) << "channel " << channel;
        // Across the seam the waveform bends no more than it does anywhere near it.
        int seam = std::max(Bend(*music_, channel, -1), Bend(*music_, channel, 0));
        int nearby = 0;
        for (long frame = -around; frame < around; ++frame) {
            if (frame < -2 || frame > 1) nearby = std::max(nearby, Bend(*music_, channel, frame));
        }
        EXPECT_LE(seam, nearby) << "channel " << channel;
    }
}

TEST_F(MusicLoop, NotesRingingPastTheEndContinueAtTheStart) {
    // The final chord rings over the seam, so the loop does not start from silence.
    std::vector<int16_t> head(music_->begin(), music_->begin() + 2 * SoundSynth::kChannels);
    EXPECT_GT(Peak(head), 0);
}

TEST_F(MusicLoop, UsesBothChannelsDifferently) {
    bool differs = false;
    for (std::size_t frame = 0; frame < Frames() && !differs; ++frame) {
        differs = (*music_)[frame * 2] != (*music_)[frame * 2 + 1];
    }
    EXPECT_TRUE(differs);
}

TEST_F(MusicLoop, RendersTheSameSamplesEveryTime) {
    EXPECT_EQ(SoundSynth::RenderMusic(), *music_);
}

// The music is the one players know, to the sample (on every machine): a change to it is a deliberate
// one, made together with the checksum here.
TEST_F(MusicLoop, TheMusicIsTheOnePlayersKnow) {
    std::string bytes;
    for (int16_t sample : *music_) CacheFile::PutLittle(bytes, static_cast<uint16_t>(sample), 2);
    EXPECT_EQ(CacheFile::WideChecksum(bytes), 0xa215f4af25bb5e15ULL)
        << "the music changed: if that was meant, put the new checksum here";
}

}  // namespace
}  // namespace app
