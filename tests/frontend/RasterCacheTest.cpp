/*
 * Checks a folder-backed pixel cache against real files: pictures are written under 64-bit keys,
 * read back, damaged, aged and trimmed. Each test works in its own temporary folder, which the
 * cache has to create itself. The helpers go around the cache to read or replace the bytes of a
 * raster's file, and a fresh RasterCache on the same folder plays the part of a later start of the
 * program. Order matters in the trimming test, where file times are set before the read that
 * renews one of them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frontend/RasterCache.h"

namespace fs = std::filesystem;
using app::RasterCache;

namespace {

constexpr uint32_t kFormat = 0x16762004;  // any code: the cache only keeps it

class RasterCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel processes out of each
        // other's folders.
        folder_ = fs::temp_directory_path() / ("as-rasters-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder of this name; a leftover raster
        // would break the checks that expect an empty cache.
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // width x height pixels, each a different value, in rows `pitch` bytes apart.
    static std::string Picture(int width, int height, int pitch, char seed = 1) {
        // The padding gets a fixed filler, so padding that slips into the result makes the
        // comparison fail. Picture(3, 2, 16) has 12 pixel bytes and 4 filler bytes in each row.
        std::string rows(static_cast<std::size_t>(pitch) * height, '\xEE');
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width * 4; ++x) rows[y * pitch + x] = static_cast<char>(seed + 7 * y + x);
        return rows;
    }
    std::string Bytes(uint64_t key) const {
        // The path comes from the cache itself, so the helper needs no knowledge of how files are
        // named.
        std::ifstream in(RasterCache(folder_).File(key), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The pixels read back for a raster of width x height pixels, when the cache has them.
    std::optional<std::string> ReadBack(const RasterCache& cache, uint64_t key, int width, int height,
                                        uint32_t format = kFormat) const {
        // The cache fills this buffer with rows packed tightly, 4 bytes a pixel, whatever pitch
        // the picture was written with.
        std::string pixels(static_cast<std::size_t>(width) * height * 4, '\0');
        if (!cache.Read(key, width, height, format, pixels.data())) return std::nullopt;
        return pixels;
    }
    void Put(uint64_t key, const std::string& bytes) const {
        // Truncating matters: without it a shorter damaged version would keep the tail of the
        // longer file before it.
        std::ofstream(RasterCache(folder_).File(key), std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path folder_;
};

}  // namespace

// What is read back is what was written, row padding left out, in its format only.
TEST_F(RasterCacheTest, ReadsBackTheWrittenPixels) {
    RasterCache cache(folder_);
    const uint64_t key = RasterCache::KeyOf(1, "<svg/>", 3, 2);
    EXPECT_FALSE(cache.Has(key));
    EXPECT_FALSE(ReadBack(cache, key, 3, 2));
    const std::string padded = Picture(3, 2, 16);
    ASSERT_TRUE(cache.Write(key, 3, 2, kFormat, padded.data(), 16));
    EXPECT_TRUE(cache.Has(key));
    // A second cache object has nothing in memory, so these pixels can only come from the folder.
    const std::optional<std::string> read = ReadBack(RasterCache(folder_), key, 3, 2);
    ASSERT_TRUE(read);
    // Two rows of 3 pixels are 12 bytes each; with a pitch of 16 the second row starts at byte 16,
    // and bytes 12 to 15 are the padding left out.
    EXPECT_EQ(*read, padded.substr(0, 12) + padded.substr(16, 12));
    EXPECT_FALSE(ReadBack(cache, key, 3, 2, kFormat + 1)) << "asked for another pixel format";
}

// Every part of what is rasterised has a say in the key.
TEST_F(RasterCacheTest, TheKeyFollowsVersionSourceAndSize) {
    const uint64_t key = RasterCache::KeyOf(1, "<svg a/>", 10, 20);
    EXPECT_EQ(key, RasterCache::KeyOf(1, "<svg a/>", 10, 20));
    EXPECT_NE(key, RasterCache::KeyOf(2, "<svg a/>", 10, 20)) << "version";
    EXPECT_NE(key, RasterCache::KeyOf(1, "<svg b/>", 10, 20)) << "source";
    EXPECT_NE(key, RasterCache::KeyOf(1, "<svg a/>", 20, 10)) << "width and height swapped";
    EXPECT_NE(key, RasterCache::KeyOf(1, "<svg a/>", 10, 21)) << "height";
}

// A damaged or foreign file is never shown: reading it finds nothing, so the picture is made anew.
TEST_F(RasterCacheTest, ADamagedFileIsNotRead) {
    RasterCache cache(folder_);
    const uint64_t key = RasterCache::KeyOf(1, "<svg/>", 8, 8);
    const uint64_t other = RasterCache::KeyOf(1, "<svg other/>", 8, 8);
    const std::string pixels = Picture(8, 8, 32);
    ASSERT_TRUE(cache.Write(key, 8, 8, kFormat, pixels.data(), 32));
    const std::string good = Bytes(key);
    struct Case {
        const char* what;
        // Takes the bytes by value, so each damage starts from the intact file and the cases do
        // not add up.
        std::function<std::string(std::string)> damage;
    };
    const std::vector<Case> cases{{"empty", [](std::string) { return std::string(); }},
                                  {"cut short", [](std::string b) { return b.substr(0, b.size() - 5); }},
                                  {"a byte more", [](std::string b) { return b + "x"; }},
                                  {"one pixel changed",
                                   [](std::string b) {
                                       // Flipping one bit keeps the file's length, so a check of
                                       // the size alone would let this through.
                                       b[b.size() - 30] ^= 0x01;
                                       return b;
                                   }},
                                  {"not a raster", [](std::string b) { return "XX" + b.substr(2); }},
                                  {"another key", [](std::string b) {
                                       // The length stays right here too, and the bytes after this
                                       // one are untouched.
                                       b[9] ^= 0x40;
                                       return b;
                                   }}};
    for (const Case& c : cases) {
        Put(key, c.damage(good));
        EXPECT_FALSE(ReadBack(cache, key, 8, 8)) << c.what;
    }
    // The bytes are intact and only the name is wrong, so the reader has to compare the key it was
    // asked for with what the file holds.
    Put(other, good);
    EXPECT_FALSE(ReadBack(cache, other, 8, 8)) << "a file under another raster's name";
    Put(key, good);
    EXPECT_FALSE(ReadBack(cache, key, 8, 4)) << "asked for another size";
    // Shows that the refusals above came from the bytes and the request, and that a refused read
    // leaves the cache object usable.
    EXPECT_TRUE(ReadBack(cache, key, 8, 8)) << "the intact file again";
    // The copy put here above must go first, because mkfifo fails when the name is taken.
    fs::remove(cache.File(other));
    // A plain open for reading waits on a FIFO until somebody opens it for writing. Nobody does
    // here, so a read that waited would hang the test.
    ASSERT_EQ(::mkfifo(cache.File(other).c_str(), 0600), 0);
    EXPECT_FALSE(ReadBack(cache, other, 8, 8)) << "a FIFO in a raster's place, read without waiting";
}

// The list of a first frame's rasters reads back as written; a damaged list is no list at all.
TEST_F(RasterCacheTest, TheFirstFrameListReadsBackWholeOrNotAtAll) {
    const RasterCache cache(folder_);
    EXPECT_TRUE(cache.FirstFrame().empty());
    // The names hold '@', '#', commas and dots, and the last key is the largest 64-bit value, so
    // both must survive being written as text.
    const std::vector<RasterCache::Use> uses{{"backgroundDay", 2304, 720, 0x57869875aba78a7bULL, 1280, 720},
                                             {"wide@100.00,0.00,200.00,200.00", 48, 48, 7, 48, 48},
                                             {"#box6", 120, 12, 0xffffffffffffffffULL, 120, 12}};
    for (const RasterCache::Use& use : uses) {
        // One uint32_t is one pixel, which is why the pitch passed below is width * 4.
        const std::vector<uint32_t> pixels(static_cast<std::size_t>(use.width) * use.height, 0xff336699u);
        ASSERT_TRUE(cache.Write(use.key, use.width, use.height, kFormat, pixels.data(), use.width * 4));
    }
    ASSERT_TRUE(cache.KeepFirstFrame(uses));
    // The comparison covers the order of the entries as well as their fields.
    EXPECT_EQ(RasterCache(folder_).FirstFrame(), uses);
    const fs::path list = folder_ / "first-frame.txt";
    std::string good;
    {
        std::ifstream in(list, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // In turn: the last byte lost, the first byte lost, a line with too few fields, a line with a
    // zero in its second field, and a line whose fourth field is no number. The last three follow
    // intact lines, so one bad line has to void the good ones too.
    for (const std::string& damaged : {good.substr(0, good.size() - 1), good.substr(1), good + "x\t1\n",
                                       good + "name\t0\t1\t2\t3\t4\n", good + "name\t1\t1\tzz\t1\t1\n"}) {
        std::ofstream(list, std::ios::binary | std::ios::trunc) << damaged;
        EXPECT_TRUE(cache.FirstFrame().empty()) << damaged;
    }
    EXPECT_FALSE(RasterCache(fs::path()).KeepFirstFrame(uses));
}

// A cache folder that cannot be made (a file stands in its place) keeps nothing and breaks nothing.
TEST_F(RasterCacheTest, AnUnwritableFolderKeepsNothing) {
    fs::create_directories(folder_.parent_path());
    // With a plain file under the folder's name, neither the folder nor anything inside it can be
    // created.
    std::ofstream(folder_) << "not a folder";
    RasterCache cache(folder_);
    const uint64_t key = RasterCache::KeyOf(1, "<svg/>", 2, 2);
    const std::string pixels = Picture(2, 2, 8);
    EXPECT_FALSE(cache.Write(key, 2, 2, kFormat, pixels.data(), 8));
    EXPECT_FALSE(cache.Has(key));
    EXPECT_FALSE(ReadBack(cache, key, 2, 2));
    EXPECT_FALSE(RasterCache(fs::path()).Write(key, 2, 2, kFormat, pixels.data(), 8)) << "no folder at all";
    fs::remove(folder_);
}

// Beyond its budget the folder loses the rasters used longest ago; reading one counts as using it, and
// files that are not rasters stay.
TEST_F(RasterCacheTest, TheRastersUsedLongestAgoGoBeyondTheBudget) {
    const std::string pixels = Picture(16, 16, 64);
    // The size of a raster file is measured rather than computed, so the budget below stays right
    // if the file's layout changes.
    const std::size_t fileBytes = [&] {
        RasterCache probe(folder_);
        probe.Write(1, 16, 16, kFormat, pixels.data(), 64);
        return static_cast<std::size_t>(fs::file_size(probe.File(1)));
    }();
    // Removes the probe's raster, which would otherwise count against the budget.
    fs::remove_all(folder_);
    RasterCache cache(folder_, 3 * fileBytes);
    std::vector<uint64_t> keys;
    // Files written within one test have nearly equal times, so they are set by hand: 60, 59 and
    // 58 minutes ago.
    const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 0; i < 3; ++i) {
        // The heights 16, 17 and 18 only serve to make three different keys; each file holds the
        // same 16x16 picture.
        keys.push_back(RasterCache::KeyOf(1, "<svg/>", 16, 16 + i));
        ASSERT_TRUE(cache.Write(keys.back(), 16, 16, kFormat, pixels.data(), 64));
        fs::last_write_time(cache.File(keys.back()), start + std::chrono::minutes(i));
    }
    // Larger than the whole budget of three files: if it counted, the rasters would be thrown out
    // on its account.
    std::ofstream(folder_ / "music-1.pcm") << std::string(4 * fileBytes, 'm');
    // Has to come after the times are set, since it is this read that makes keys[0] recent and
    // leaves keys[1] the oldest.
    ASSERT_TRUE(ReadBack(cache, keys[0], 16, 16)) << "the oldest, used again";
    keys.push_back(RasterCache::KeyOf(1, "<svg/>", 16, 99));
    ASSERT_TRUE(cache.Write(keys.back(), 16, 16, kFormat, pixels.data(), 64));
    // Four equal files against a budget of three: exactly one has to go.
    cache.Trim();
    EXPECT_TRUE(cache.Has(keys[0])) << "used a moment ago";
    EXPECT_FALSE(cache.Has(keys[1])) << "used longest ago";
    EXPECT_TRUE(cache.Has(keys[2]));
    EXPECT_TRUE(cache.Has(keys[3])) << "just written";
    EXPECT_TRUE(fs::exists(folder_ / "music-1.pcm"));
}
