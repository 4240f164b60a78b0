/*
 * Checks that drawn labels kept on disk come back equal under the same fingerprint, and that a
 * damaged file, another fingerprint or a label with the wrong amount of pixels gives nothing. The
 * fixture names a folder per test and fills a list of three labels, which the tests write, read
 * back through fresh LabelCache objects and compare. Bytes and Put reach the file directly, so
 * damage can be made without the class taking part.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frontend/CacheDamage.h"
#include "frontend/LabelCache.h"

namespace fs = std::filesystem;
using app::LabelCache;

namespace {

constexpr const char* kFingerprint = "labels 1; program 1234 5678; fonts";

LabelCache::Label MakeLabel(const std::string& key, int width, int height, char seed) {
    // With a size of 0 by 0 the two fields derived from it become -2 and -1, so negative numbers
    // have to survive the round trip too.
    LabelCache::Label label{key, -3, 7, width, height, 20, 1, width - 2, height - 1, true, {}};
    // Four bytes a pixel: a 5 by 3 label gets 60, an empty one none.
    for (int i = 0; i < width * height * 4; ++i) label.pixels.push_back(static_cast<char>(seed + 3 * i));
    return label;
}

class LabelCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("as-labels-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        // Two labels with pixels and one with nothing to draw.
        labels_ = {MakeLabel(std::string("Shop\0"
                                         "178;68;",
                                         12),
                             5, 3, 1),
                   MakeLabel("Study", 4, 4, 9), MakeLabel(" ", 0, 0, 0)};
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Bytes() const {
        std::ifstream in(LabelCache(folder_).File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Put(const std::string& bytes) const {
        std::ofstream(LabelCache(folder_).File(), std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path folder_;
    // The first key holds a zero byte, so its length is given: 5 bytes up to and including the
    // zero, then 7. A key cut at the zero would not compare equal.
    std::vector<LabelCache::Label> labels_;
};

}  // namespace

TEST_F(LabelCacheTest, ReadsBackTheLabelsWritten) {
    const LabelCache cache(folder_);
    EXPECT_FALSE(cache.Read(kFingerprint));
    ASSERT_TRUE(cache.Write(kFingerprint, labels_));
    EXPECT_EQ(LabelCache(folder_).Read(kFingerprint), labels_);
    // A later write replaces the whole file.
    labels_.pop_back();
    // The shorter list must leave no trace of the label dropped from the end.
    ASSERT_TRUE(cache.Write(kFingerprint, labels_));
    EXPECT_EQ(cache.Read(kFingerprint), labels_);
}

// Every kind of damage makes the file unusable, never a wrong label.
TEST_F(LabelCacheTest, DamagedFileIsNotUsed) {
    ASSERT_TRUE(LabelCache(folder_).Write(kFingerprint, labels_));
    const std::string good = Bytes();
    const std::vector<CacheDamage> cases = CacheDamages({
        {"a pixel changed", [](std::string b) { return Flipped(b, b.size() / 2); }},
        {"a key changed", [](std::string b) { return Flipped(b, b.find("Study")); }},
    });
    for (const CacheDamage& c : cases) {
        Put(c.damage(good));
        EXPECT_FALSE(LabelCache(folder_).Read(kFingerprint)) << c.what;
    }
    Put(good);
    EXPECT_TRUE(LabelCache(folder_).Read(kFingerprint));
}

TEST_F(LabelCacheTest, LabelsOfAnotherFingerprintAreNotUsed) {
    ASSERT_TRUE(LabelCache(folder_).Write(kFingerprint, labels_));
    // One digit differs and the length is the same, so the whole text has to be compared.
    EXPECT_FALSE(LabelCache(folder_).Read("labels 1; program 1234 5679; fonts"));
    EXPECT_TRUE(LabelCache(folder_).Read(kFingerprint));
}

TEST_F(LabelCacheTest, UnwritableFolderOrBadLabelKeepsNothing) {
    // SetUp leaves the folder missing, and the stream below would not create it.
    fs::create_directories(folder_);
    std::ofstream(folder_ / "file") << "a file where the folder should be";
    EXPECT_FALSE(LabelCache(folder_ / "file" / "cache").Write(kFingerprint, labels_));
    EXPECT_FALSE(LabelCache(folder_ / "file" / "cache").Read(kFingerprint));
    EXPECT_FALSE(LabelCache(fs::path()).Write(kFingerprint, labels_));
    // Pixels that do not match the size are refused, not written.
    labels_[1].pixels.pop_back();
    // The 4 by 4 label needs 64 bytes and now has 63. One bad label refuses the whole list, and
    // the read below finds no file with the good ones.
    EXPECT_FALSE(LabelCache(folder_).Write(kFingerprint, labels_));
    EXPECT_FALSE(LabelCache(folder_).Read(kFingerprint));
}
