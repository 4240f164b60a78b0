#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/SdlAudio.h"
#include "frontend/SoundMixer.h"
#include "frontend/SoundSynth.h"

namespace app {
namespace {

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

// Waits (up to a few seconds of real time) until the device's thread has played every voice to its end.
bool AllVoicesEnd(const SdlAudio& audio) {
    const Uint32 deadline = SDL_GetTicks() + 5000;
    while (audio.PlayingVoices() > 0 && SDL_GetTicks() < deadline) SDL_Delay(5);
    return audio.PlayingVoices() == 0;
}

class SdlAudioDevice : public testing::Test {
  protected:
    void SetUp() override {
        audio_.emplace();
        ASSERT_TRUE(audio_->IsOpen()) << "the dummy driver should always open";
    }

    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    std::optional<SdlAudio> audio_;
};

TEST_F(SdlAudioDevice, PlaysEveryClipAtAnyVolumeAndPan) {
    for (const std::string& clip : SoundSynth::ClipNames()) {
        audio_->PlayClip(clip, 1.0f, 0.0f);
        audio_->PlayClip(clip, 0.3f, -1.0f);
        audio_->PlayClip(clip, 2.0f, 7.0f);  // out-of-range values are clamped
    }
    EXPECT_GT(audio_->PlayingVoices(), 0);
    EXPECT_LE(audio_->PlayingVoices(), SoundMixer::kVoices) << "busy voices are reused, not added";
}

// The device's thread pulls the mixed stream: a short clip plays to its end by itself.
TEST_F(SdlAudioDevice, TheDevicePlaysClipsToTheirEnd) {
    audio_->PlayClip("pop", 1.0f, 0.5f);
    const int voice = audio_->StartVoice("coin", 0.0f, -1.0f);
    EXPECT_NE(voice, 0);
    audio_->SetVoiceVolume(voice, 1.0f);
    EXPECT_EQ(audio_->PlayingVoices(), 2);
    EXPECT_TRUE(AllVoicesEnd(*audio_)) << "the device stopped pulling the stream";
}

// The slow clips are made on the loading thread, so their first play is a look-up; the quick ones
// wait for theirs, and nothing is made once the game quits.
TEST_F(SdlAudioDevice, SlowClipsAreMadeAheadAndPlayAsMade) {
    const std::vector<std::string> slow = SoundSynth::SlowClipNames();
    ASSERT_FALSE(slow.empty());
    for (const std::string& clip : slow) EXPECT_FALSE(audio_->Made(clip)) << clip;
    audio_->MakeAhead(slow);
    for (const std::string& clip : slow) {
        EXPECT_TRUE(audio_->Made(clip)) << clip;
        EXPECT_FALSE(SoundSynth::Render(clip).empty()) << clip << " is not a clip";
    }
    EXPECT_FALSE(audio_->Made("pop"));
    audio_->PlayClip("win", 1.0f, 0.0f);
    EXPECT_EQ(audio_->PlayingVoices(), 1);

    static std::atomic<bool> quitting{true};  // outlives the device below, which the fixture keeps
    audio_.reset();
    audio_.emplace(&quitting);
    ASSERT_TRUE(audio_->IsOpen());
    audio_->MakeAhead(slow);
    EXPECT_FALSE(audio_->Made(slow.front()));
}

TEST_F(SdlAudioDevice, SilentOrInvalidVolumePlaysNothing) {
    audio_->PlayClip("night", 0.0f, 0.0f);
    audio_->PlayClip("night", -1.0f, 0.0f);
    audio_->PlayClip("night", std::nanf(""), 0.0f);
    EXPECT_EQ(audio_->PlayingVoices(), 0);
}

TEST_F(SdlAudioDevice, UnknownClipIsReportedOnceAndStaysSilent) {
    testing::internal::CaptureStderr();
    audio_->PlayClip("no-such-sound", 1.0f, 0.0f);
    audio_->PlayClip("no-such-sound", 1.0f, 0.0f);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(audio_->PlayingVoices(), 0);
    EXPECT_NE(log.find("no-such-sound"), std::string::npos) << log;
    EXPECT_EQ(log.find("no-such-sound"), log.rfind("no-such-sound")) << "reported more than once: " << log;
}

TEST_F(SdlAudioDevice, MusicPlaysUntilStopped) {
    audio_->SetMusicDb(0.0f);
    audio_->PlayMusic(SoundSynth::kMusicName);
    EXPECT_EQ(audio_->CurrentMusic(), SoundSynth::kMusicName);
    audio_->SetMusicDb(-80.0f);
    audio_->PlayMusic(SoundSynth::kMusicName);  // asking again keeps it playing
    EXPECT_EQ(audio_->CurrentMusic(), SoundSynth::kMusicName);
    audio_->PlayMusic("");
    EXPECT_EQ(audio_->CurrentMusic(), "");
}

TEST_F(SdlAudioDevice, UnknownMusicStopsTheMusic) {
    testing::internal::CaptureStderr();
    audio_->PlayMusic(SoundSynth::kMusicName);
    audio_->PlayMusic("no-such-tune");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(audio_->CurrentMusic(), "");
}

// Quitting while the music is still being synthesised does not wait for it, and says nothing.
TEST_F(SdlAudioDevice, QuittingGivesUpTheMusic) {
    std::atomic<bool> stop{true};
    audio_.reset();
    audio_.emplace(&stop);
    testing::internal::CaptureStderr();
    audio_->PlayMusic(SoundSynth::kMusicName);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(audio_->CurrentMusic(), "");
}

TEST_F(SdlAudioDevice, ClosesWhilePlayingAndOpensAgain) {
    audio_->PlayMusic(SoundSynth::kMusicName);
    audio_->PlayClip("win", 1.0f, 0.5f);
    audio_.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem is handed back";
    audio_.emplace();
    EXPECT_TRUE(audio_->IsOpen());
    audio_->PlayClip("coin", 1.0f, 0.0f);
    EXPECT_EQ(audio_->PlayingVoices(), 1);
}

// What reaches the device is the mixer's stream as it is: SDL's disk driver writes every sample the
// device is handed to a file, and from where the music begins the file is the music itself.
TEST(SdlAudioOnDisk, TheDeviceGetsTheMusicSampleForSample) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already started elsewhere in this process";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("as-audio-disk-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "out.raw";
    const std::vector<int16_t> music = SoundSynth::RenderMusic();
    std::vector<int16_t> heard;
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
        testing::internal::CaptureStderr();  // the driver announces itself
        SdlAudio audio;
        if (!audio.IsOpen()) {
            testing::internal::GetCapturedStderr();
            std::filesystem::remove_all(folder);
            GTEST_SKIP() << "SDL has no disk audio driver here";
        }
        audio.SetMusicDb(0.0f);
        audio.PlayMusic(SoundSynth::kMusicName);  // synthesised here, while the device plays silence
        const Uint32 deadline = SDL_GetTicks() + 5000;
        std::error_code ec;
        std::uintmax_t silent = std::filesystem::file_size(file, ec);
        if (ec) silent = 0;
        while (std::filesystem::file_size(file, ec) < silent + 16 * 1024 * 4 && SDL_GetTicks() < deadline)
            SDL_Delay(5);
        testing::internal::GetCapturedStderr();
    }
    {
        std::ifstream in(file, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        heard.resize(bytes.size() / sizeof(int16_t));
        std::memcpy(heard.data(), bytes.data(), heard.size() * sizeof(int16_t));
    }
    std::filesystem::remove_all(folder);
    ASSERT_GE(heard.size(), 16u * 1024 * 2) << "the device stopped taking samples";

    // The device ran silent until the music was handed over, then played it from its first frame.
    const std::size_t begins = static_cast<std::size_t>(
        std::find_if(heard.begin(), heard.end(), [](int16_t s) { return s != 0; }) - heard.begin());
    ASSERT_LT(begins, heard.size()) << "the music never reached the device";
    std::size_t start = begins - begins % 2;
    while (start > 0 &&
           !std::equal(heard.begin() + static_cast<std::ptrdiff_t>(start), heard.end(), music.begin())) {
        start -= 2;
    }
    EXPECT_GE(heard.size() - start, 8u * 1024 * 2) << "too little of the music was heard";
    EXPECT_TRUE(std::equal(heard.begin() + static_cast<std::ptrdiff_t>(start), heard.end(), music.begin()))
        << "the music from sample " << start << " on is not what was synthesised";
    EXPECT_TRUE(std::all_of(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(start),
                            [](int16_t s) { return s == 0; }));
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
        const int voice = audio.StartVoice("coin", 1.0f, 0.0f);
        EXPECT_NE(voice, 0);
        EXPECT_NE(audio.StartVoice("coin", 1.0f, 0.0f), voice);
        audio.SetVoiceVolume(voice, 0.5f);
        EXPECT_EQ(audio.PlayingVoices(), 0);
    }
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("without sound"), std::string::npos) << log;
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "exactly one line: " << log;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace app
