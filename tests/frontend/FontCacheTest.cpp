/*
 * Checks that a font answer kept on disk comes back equal for the same query, and is refused once
 * the file, the query or a listed font file no longer fits. The fixture gives each test its own
 * temporary folder with small font files and an answer pointing at them. Most steps build a fresh
 * FontCache on that folder, so what is read has to come from disk, not from an object's memory.
 * The damage test goes round the class: it alters the written bytes and puts them back before
 * reading.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "frontend/CacheDamage.h"
#include "frontend/FontCache.h"

namespace fs = std::filesystem;
using app::FontCache;
using app::FontFace;

namespace {

constexpr const char* kQuery = "fontconfig 1; Main; Fallback";

class FontCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("as-fontcache-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // Also needed within one test, as SetUp can run again there: old fonts and a kept answer
        // must not carry over. The cache folder is not created, so Write has to make it.
        fs::remove_all(root_);
        fs::create_directories(root_ / "fonts");
        // Stand-ins for font files: the cache only looks at their size and time.
        for (const char* name : {"Main.ttf", "Main-Bold.ttf", "Fallback.ttc"})
            std::ofstream(root_ / "fonts" / name) << "font data of " << name;
        answer_.faces = {FontFace{Font("Main.ttf"), 0, "Main", false},
                         FontFace{Font("Main-Bold.ttf"), 0, "Main", true},
                         FontFace{Font("Fallback.ttc"), 2, "Fallback Sans", false}};
        // An index into faces: 1 is Main-Bold.ttf, and -1 stands for no bold face.
        answer_.boldFace = 1;
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string Font(const char* name) const { return (root_ / "fonts" / name).string(); }
    fs::path Folder() const { return root_ / "cache"; }
    std::string Bytes() const {
        std::ifstream in(FontCache(Folder()).File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Put(const std::string& bytes) const {
        // Opening a stream creates no folders, so a successful Write must come first.
        std::ofstream(FontCache(Folder()).File(), std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path root_;
    FontCache::Answer answer_;
};

}  // namespace

TEST_F(FontCacheTest, ReadsBackTheAnswerWritten) {
    const FontCache cache(Folder());
    EXPECT_FALSE(cache.Read(kQuery));
    ASSERT_TRUE(cache.Write(kQuery, answer_));
    const std::optional<FontCache::Answer> read = FontCache(Folder()).Read(kQuery);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, answer_);
    // Without a bold face too.
    answer_.faces.erase(answer_.faces.begin() + 1);
    answer_.boldFace = -1;
    ASSERT_TRUE(cache.Write(kQuery, answer_));
    EXPECT_EQ(cache.Read(kQuery), answer_);
}

// Every kind of damage makes the file unusable, never a wrong answer.
TEST_F(FontCacheTest, DamagedFileIsNotUsed) {
    ASSERT_TRUE(FontCache(Folder()).Write(kQuery, answer_));
    const std::string good = Bytes();
    // "Main" and "Mane" are both four bytes, so the file keeps its length and only the content
    // gives the change away.
    const std::vector<CacheDamage> cases = CacheDamages({
        {"a path changed", [](std::string b) { return b.replace(b.find("Main.ttf"), 4, "Mane"); }},
    });
    for (const CacheDamage& c : cases) {
        Put(c.damage(good));
        EXPECT_FALSE(FontCache(Folder()).Read(kQuery)) << c.what;
    }
    // The undamaged bytes must still be accepted, or the refusals above would prove nothing.
    Put(good);
    EXPECT_TRUE(FontCache(Folder()).Read(kQuery));
}

TEST_F(FontCacheTest, AnswerToAnotherQueryIsNotUsed) {
    ASSERT_TRUE(FontCache(Folder()).Write(kQuery, answer_));
    EXPECT_FALSE(FontCache(Folder()).Read("fontconfig 2; Main; Fallback"));
    EXPECT_TRUE(FontCache(Folder()).Read(kQuery));
}

// A font file updated, replaced or removed since the answer was kept makes the answer stale.
TEST_F(FontCacheTest, ChangedFontFileMakesTheAnswerStale) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> change;
    } cases[] = {
        {"grown", [](const std::string& f) { std::ofstream(f, std::ios::app) << "more"; }},
        {"touched",
         [](const std::string& f) {
             // The size stays the same here, so the time alone has to reveal the change.
             fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(5));
         }},
        {"removed", [](const std::string& f) { fs::remove(f); }},
    };
    for (const auto& c : cases) {
        // Brings back the font the previous case changed or removed, and empties the cache.
        SetUp();
        ASSERT_TRUE(FontCache(Folder()).Write(kQuery, answer_));
        c.change(Font("Fallback.ttc"));
        EXPECT_FALSE(FontCache(Folder()).Read(kQuery)) << c.what;
    }
}

TEST_F(FontCacheTest, UnwritableFolderOnlyKeepsNothing) {
    std::ofstream(root_ / "file") << "a file where the folder should be";
    const FontCache blocked(root_ / "file" / "cache");
    EXPECT_FALSE(blocked.Write(kQuery, answer_));
    EXPECT_FALSE(blocked.Read(kQuery));
    // Braces are needed: with parentheses this would declare a function.
    const FontCache nowhere{fs::path()};
    EXPECT_FALSE(nowhere.Write(kQuery, answer_));
    EXPECT_FALSE(nowhere.Read(kQuery));
    // An answer whose file cannot be seen is not kept.
    answer_.faces[0].path = (root_ / "missing.ttf").string();
    // This folder can be written, so the refusal comes from the missing font.
    EXPECT_FALSE(FontCache(Folder()).Write(kQuery, answer_));
}
