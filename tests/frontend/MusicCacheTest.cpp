#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "frontend/MusicCache.h"
#include "frontend/SoundSynth.h"

namespace fs = std::filesystem;
using app::MusicCache;
using app::SoundSynth;

namespace {

class MusicCacheTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { synthesised_ = new std::vector<int16_t>(SoundSynth::RenderMusic()); }
    static void TearDownTestSuite() {
        delete synthesised_;
        synthesised_ = nullptr;
    }
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("as-music-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string FileBytes() const {
        std::ifstream in(MusicCache(folder_).File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void WriteBytes(const std::string& bytes) const {
        std::ofstream(MusicCache(folder_).File(), std::ios::binary | std::ios::trunc) << bytes;
    }

    static std::vector<int16_t>* synthesised_;
    fs::path folder_;
};
std::vector<int16_t>* MusicCacheTest::synthesised_ = nullptr;

}  // namespace

// The music read back from the cache is, sample for sample, the music the synthesiser makes.
TEST_F(MusicCacheTest, TheCachedMusicIsTheSynthesisedMusic) {
    MusicCache cache(folder_);
    EXPECT_FALSE(cache.Read()) << "nothing is cached yet";
    EXPECT_EQ(cache.Samples(), *synthesised_) << "a first start synthesises";
    ASSERT_TRUE(fs::exists(cache.File()));
    std::optional<std::vector<int16_t>> cached = MusicCache(folder_).Read();
    ASSERT_TRUE(cached);
    EXPECT_EQ(*cached, *synthesised_);
    EXPECT_EQ(MusicCache(folder_).Samples(), *synthesised_);
}

// A damaged or foreign file is never played: it is synthesised anew and written again whole.
TEST_F(MusicCacheTest, ADamagedFileIsMadeAnew) {
    ASSERT_TRUE(MusicCache(folder_).Write(*synthesised_));
    const std::string good = FileBytes();
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
    };
    const std::vector<Case> cases{
        {"empty", [](std::string) { return std::string(); }},
        {"cut short", [](std::string b) { return b.substr(0, b.size() / 2); }},
        {"one sample changed",
         [](std::string b) {
             b[b.size() - 7] ^= 0x10;
             return b;
         }},
        {"another format", [](std::string b) { return "XX" + b.substr(2); }},
        {"another version",
         [](std::string b) {
             b[8] = static_cast<char>(b[8] + 1);
             return b;
         }},
        {"an odd byte more", [](std::string b) { return b + "x"; }},
    };
    for (const Case& c : cases) {
        WriteBytes(c.damage(good));
        EXPECT_FALSE(MusicCache(folder_).Read()) << c.what;
        EXPECT_EQ(MusicCache(folder_).Samples(), *synthesised_) << c.what;
        EXPECT_EQ(FileBytes(), good) << c.what << ": written again";
    }
}

// Quitting while the music is still being made stops the synthesis and caches nothing.
TEST_F(MusicCacheTest, StoppingTheSynthesisGivesNothingAndCachesNothing) {
    std::atomic<bool> stop{true};
    EXPECT_TRUE(SoundSynth::RenderMusic(&stop).empty());
    EXPECT_TRUE(MusicCache(folder_).Samples(&stop).empty());
    EXPECT_FALSE(fs::exists(MusicCache(folder_).File()));
}

// A cache folder that cannot be made (a file stands in its place) still gives the music.
TEST_F(MusicCacheTest, AnUnwritableFolderStillGivesTheMusic) {
    fs::create_directories(folder_.parent_path());
    std::ofstream(folder_) << "not a folder";
    EXPECT_EQ(MusicCache(folder_).Samples(), *synthesised_);
    EXPECT_FALSE(MusicCache(folder_).Write(*synthesised_));
    fs::remove(folder_);
}

// Copies of older music are removed when the current one is written, so versions do not pile up.
TEST_F(MusicCacheTest, OlderCopiesAreRemoved) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "music-0.pcm") << "old";
    std::ofstream(folder_ / "keep.txt") << "not ours";
    ASSERT_TRUE(MusicCache(folder_).Write(*synthesised_));
    EXPECT_FALSE(fs::exists(folder_ / "music-0.pcm"));
    EXPECT_TRUE(fs::exists(folder_ / "keep.txt"));
    EXPECT_TRUE(fs::exists(MusicCache(folder_).File()));
}
