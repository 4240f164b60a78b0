#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "app/SdlAudio.h"
#include "frontend/SoundSynth.h"

namespace app {
namespace {

TEST(SdlAudioLevels, DecibelsBecomeLinearGain) {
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
        EXPECT_NEAR(SdlAudio::DbToGain(c.db), c.gain, c.gain * 1e-3f + 1e-9f) << c.db << " dB";
    }
}

TEST(SdlAudioLevels, PanLowersOnlyTheFarSide) {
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
        auto [left, right] = SdlAudio::PanToLevels(c.pan);
        EXPECT_EQ(left, c.left) << "pan " << c.pan;
        EXPECT_EQ(right, c.right) << "pan " << c.pan;
    }
}

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Peaks of what the mixer hands the device, per channel, recorded on the audio thread.
struct Output {
    std::atomic<int> blocks{0};
    std::atomic<int> left{0};
    std::atomic<int> right{0};

    static void SDLCALL Record(void* data, Uint8* stream, int bytes) {
        auto& output = *static_cast<Output*>(data);
        const auto* samples = reinterpret_cast<const int16_t*>(stream);
        int left = 0;
        int right = 0;
        for (int i = 0; i + 1 < bytes / 2; i += 2) {
            left = std::max(left, std::abs(static_cast<int>(samples[i])));
            right = std::max(right, std::abs(static_cast<int>(samples[i + 1])));
        }
        output.left = std::max(output.left.load(), left);
        output.right = std::max(output.right.load(), right);
        ++output.blocks;
    }
};

class SdlAudioDevice : public testing::Test {
  protected:
    void SetUp() override {
        audio_.emplace();
        ASSERT_TRUE(audio_->IsOpen()) << "the dummy driver should always open";
    }
    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        audio_.reset();
    }

    // Listens to the mixed output from now on; false when the device is not 16-bit stereo.
    bool Listen() {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        if (format != AUDIO_S16SYS || channels != 2) return false;
        Mix_SetPostMix(Output::Record, &output_);
        return true;
    }
    // Forgets what was heard, then waits (up to a few seconds of real time) for the mixer to produce
    // `count` fresh blocks of output.
    void Hear(int count) {
        output_.left = 0;
        output_.right = 0;
        const int start = output_.blocks;
        const Uint32 deadline = SDL_GetTicks() + 5000;
        while (output_.blocks < start + count && SDL_GetTicks() < deadline) SDL_Delay(5);
        ASSERT_GE(output_.blocks, start + count) << "the mixer stopped producing output";
    }

    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    std::optional<SdlAudio> audio_;
    Output output_;
};

TEST_F(SdlAudioDevice, PlaysEveryClipAtAnyVolumeAndPan) {
    for (const std::string& clip : SoundSynth::ClipNames()) {
        audio_->PlayClip(clip, 1.0f, 0.0f);
        audio_->PlayClip(clip, 0.3f, -1.0f);
        audio_->PlayClip(clip, 2.0f, 7.0f);  // out-of-range values are clamped
    }
    EXPECT_GT(Mix_Playing(-1), 0);
    EXPECT_LE(Mix_Playing(-1), SdlAudio::kEffectChannels) << "busy channels are reused, not added";
}

TEST_F(SdlAudioDevice, SilentOrInvalidVolumePlaysNothing) {
    audio_->PlayClip("night", 0.0f, 0.0f);
    audio_->PlayClip("night", -1.0f, 0.0f);
    audio_->PlayClip("night", std::nanf(""), 0.0f);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioDevice, UnknownClipIsReportedOnceAndStaysSilent) {
    testing::internal::CaptureStderr();
    audio_->PlayClip("no-such-sound", 1.0f, 0.0f);
    audio_->PlayClip("no-such-sound", 1.0f, 0.0f);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_NE(log.find("no-such-sound"), std::string::npos) << log;
    EXPECT_EQ(log.find("no-such-sound"), log.rfind("no-such-sound")) << "reported more than once: " << log;
}

TEST_F(SdlAudioDevice, PanToTheLeftLeavesTheRightChannelSilent) {
    if (!Listen()) GTEST_SKIP() << "device is not 16-bit stereo";
    audio_->PlayClip("night", 1.0f, -1.0f);  // two seconds long: rings through the listening
    Hear(4);
    EXPECT_GT(output_.left, 1000);
    EXPECT_EQ(output_.right, 0);
}

TEST_F(SdlAudioDevice, ASoundThatTakesOverABusyChannelKeepsItsPan) {
    if (!Listen()) GTEST_SKIP() << "device is not 16-bit stereo";
    // Fill every channel with long sounds too quiet to hear (their mixer volume rounds to 0).
    for (int i = 0; i < SdlAudio::kEffectChannels; ++i) audio_->PlayClip("night", 0.001f, 0.0f);
    ASSERT_EQ(Mix_Playing(-1), SdlAudio::kEffectChannels);
    audio_->PlayClip("night", 1.0f, -1.0f);
    Hear(4);
    EXPECT_GT(output_.left, 1000);
    EXPECT_EQ(output_.right, 0);
}

TEST_F(SdlAudioDevice, AVoiceFollowsVolumeChangesWhilePlayingAndOnlyItsOwn) {
    if (!Listen()) GTEST_SKIP() << "device is not 16-bit stereo";
    const int muted = audio_->StartVoice("night", 0.0f, -1.0f);  // a silent voice still sounds later
    Hear(2);
    EXPECT_EQ(output_.left, 0);
    audio_->SetVoiceVolume(muted, 1.0f);
    Hear(4);
    EXPECT_GT(output_.left, 1000);
    audio_->SetVoiceVolume(muted, 0.0f);
    Hear(4);
    Hear(2);
    EXPECT_EQ(output_.left, 0);
    // A voice that was cut (its channel taken by newer sounds) does not reach the newer sound.
    for (int i = 0; i < SdlAudio::kEffectChannels; ++i) audio_->StartVoice("night", 0.0f, 1.0f);
    audio_->SetVoiceVolume(muted, 1.0f);
    Hear(4);
    EXPECT_EQ(output_.left, 0);
    EXPECT_EQ(output_.right, 0);
}

TEST_F(SdlAudioDevice, MusicLoopsUntilStoppedAndFollowsTheBusLevel) {
    if (!Listen()) GTEST_SKIP() << "device is not 16-bit stereo";
    audio_->SetMusicDb(0.0f);
    audio_->PlayMusic(SoundSynth::kMusicName);
    EXPECT_EQ(audio_->CurrentMusic(), SoundSynth::kMusicName);
    Hear(4);
    EXPECT_GT(output_.left, 100);
    EXPECT_GT(output_.right, 100);

    audio_->SetMusicDb(-80.0f);
    Hear(8);  // lets the level glide down
    Hear(4);
    EXPECT_EQ(output_.left, 0);
    EXPECT_EQ(output_.right, 0);

    audio_->SetMusicDb(-3.0f);
    audio_->PlayMusic(SoundSynth::kMusicName);  // asking again keeps it playing
    Hear(4);
    EXPECT_GT(output_.left, 100);

    audio_->PlayMusic("");
    EXPECT_EQ(audio_->CurrentMusic(), "");
    Hear(4);
    EXPECT_EQ(output_.left, 0);
    EXPECT_EQ(output_.right, 0);
}

TEST_F(SdlAudioDevice, UnknownMusicStopsTheMusic) {
    testing::internal::CaptureStderr();
    audio_->PlayMusic(SoundSynth::kMusicName);
    audio_->PlayMusic("no-such-tune");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(audio_->CurrentMusic(), "");
    EXPECT_EQ(Mix_GetMusicHookData(), nullptr);
}

TEST_F(SdlAudioDevice, ClosesWhilePlayingAndOpensAgain) {
    audio_->PlayMusic(SoundSynth::kMusicName);
    audio_->PlayClip("win", 1.0f, 0.5f);
    audio_.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem is handed back";
    audio_.emplace();
    EXPECT_TRUE(audio_->IsOpen());
    audio_->PlayClip("coin", 1.0f, 0.0f);
    EXPECT_GT(Mix_Playing(-1), 0);
}

TEST(SdlAudioWithoutDevice, PlaysSilentlyAfterOneLineOfExplanation) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already started elsewhere in this process";
    ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
    testing::internal::CaptureStderr();
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.IsOpen());
        audio.SetMusicDb(-10.0f);
        audio.PlayMusic(SoundSynth::kMusicName);
        EXPECT_EQ(audio.CurrentMusic(), "");
        for (const std::string& clip : SoundSynth::ClipNames()) audio.PlayClip(clip, 1.0f, 0.0f);
        audio.PlayClip("no-such-sound", 1.0f, 0.0f);
    }
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("without sound"), std::string::npos) << log;
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "exactly one line: " << log;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace app
