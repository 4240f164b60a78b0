// What the game keeps in its cache folder, as a player finds it: the help (and so the manual page) and
// the README name it, and a hostile or stale file there costs nothing but a slower start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FontSet.h"
#include "frontend/CacheFile.h"
#include "frontend/LabelCache.h"
#include "frontend/RasterCache.h"
#include "platform/FolderLock.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file a real start leaves in the cache folder is named by --help (a pattern such as
// pictures/raster-*.rgba names them all), which says the folder is safe to delete; the README names the
// lock file the game really holds.
TEST(CacheFolder, TheHelpNamesEveryFileAStartKeepsAndTheReadmeTheLock) {
    const fs::path root = fs::temp_directory_path() / ("attention-span-cache-help-" + std::to_string(getpid()));
    fs::remove_all(root);
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                                (root / "data").string() + "' XDG_CONFIG_HOME='" + (root / "config").string() +
                                "' XDG_CACHE_HOME='" + (root / "cache").string() + "' '" AS_BINARY
                                "' --frames 30 >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string usage = CommandLine::Usage("attention-span");
    const fs::path cache = root / "cache" / "attention-span";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(cache)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::string name = fs::relative(entry.path(), cache).generic_string();
        // The name's variable part (a hexadecimal key) as the help writes it.
        name = std::regex_replace(name, std::regex("-[0-9a-f]{8,}\\."), "-*.");
        EXPECT_NE(usage.find(name), std::string::npos) << "--help does not name " << name << ":\n" << usage;
    }
    EXPECT_GT(files, 0) << "the start kept nothing in " << cache;
    EXPECT_NE(usage.find("safe to delete"), std::string::npos) << usage;
    EXPECT_NE(usage.find(platform::FolderLock::kFileName), std::string::npos) << usage;
    const std::string readme = Read(fs::path(AS_DOCS_DIR) / ".." / "README.md");
    EXPECT_NE(readme.find(std::string("`") + platform::FolderLock::kFileName + "`"), std::string::npos);
    EXPECT_EQ(readme.find("attention-span.lock"), std::string::npos);
    fs::remove_all(root);
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The first-frame list as this version writes it, with its checksum line, whatever it lists.
std::string ListWithChecksum(const std::string& lines) {
    const std::string text = "ASFIRST2\n" + lines;
    char check[32];
    std::snprintf(check, sizeof check, "check %016llx\n",
                  static_cast<unsigned long long>(CacheFile::Fnv1a(text)));
    return text + check;
}

// A hostile or damaged cache file is never used, costs no more memory than the budget, and the next
// start makes it anew. Each case starts from a cache one start left (one 16 x 16 raster, the list of the
// first frame naming it, one label), damages it, then asks for what a start asks for.
class HostileCacheFiles : public testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder / "pictures");
        const std::vector<uint32_t> pixels(16 * 16, 0xff336699u);
        ASSERT_TRUE(rasters.Write(kKey, 16, 16, kFormat, pixels.data(), 16 * 4));
        ASSERT_TRUE(rasters.KeepFirstFrame({use}));
        ASSERT_TRUE(labels.Write(kFingerprint, {label}));
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Read(const fs::path& path) const { return app::Read(path); }
    // What a start gets from the cache.
    struct Found {
        std::size_t listed;
        bool raster;
        bool labels;
        friend bool operator==(const Found&, const Found&) = default;
    };
    Found Start() const {
        std::vector<uint32_t> pixels(16 * 16);
        return {rasters.FirstFrame().size(), rasters.Read(kKey, 16, 16, kFormat, pixels.data()),
                labels.Read(kFingerprint).has_value()};
    }

    static constexpr uint64_t kKey = 0x1234abcd5678ef90ULL;
    static constexpr uint32_t kFormat = 0x16762004;
    static constexpr const char* kFingerprint = "labels of this program";
    const fs::path folder = fs::temp_directory_path() / ("as-hostile-cache-" + std::to_string(getpid()));
    const fs::path list = folder / "pictures" / "first-frame.txt";
    const fs::path labelFile = folder / "labels.bin";
    const RasterCache rasters{folder / "pictures"};
    const LabelCache labels{folder};
    const RasterCache::Use use{"backgroundDay", 32, 16, kKey, 16, 16};
    const LabelCache::Label label{"Hello\0 40", 0, 0, 2, 1, 40, 1, 2, 1, true, std::string(8, '\x7f')};
};

TEST_F(HostileCacheFiles, AreIgnoredAndMadeAnew) {
    const std::string raster = Read(rasters.File(kKey));
    const std::string labelBytes = Read(labelFile);
    // The label file with its first label's width set to `width`, its checksum made right again.
    const auto labelsWide = [&](uint32_t width) {
        std::string bytes = labelBytes.substr(0, labelBytes.size() - 8);
        const std::size_t widthAt = 8 + 8 + 4 + 4 + label.key.size() + 2 * 4;
        std::string field;
        CacheFile::PutLittle(field, width, 4);
        bytes.replace(widthAt, 4, field);
        CacheFile::PutLittle(bytes, CacheFile::WideChecksum(bytes), 8);
        return bytes;
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        Found found;
    };
    const Case cases[] = {
        {"nothing damaged", [] {}, {1, true, true}},
        // The list an older version wrote, with no checksum, sized to make the game reach for gigabytes.
        {"an old list with sizes of 65536",
         [&] { Write(list, "ASFIRST1\nbackgroundDay\t65536\t65536\t1234abcd5678ef90\t65536\t65536\n"); },
         {0, true, true}},
        {"sizes of 65536 with a right checksum",
         [&] { Write(list, ListWithChecksum("backgroundDay\t65536\t65536\t1234abcd5678ef90\t65536\t65536\n")); },
         {0, true, true}},
        {"a listed raster with a right checksum but another size",
         [&] { Write(list, ListWithChecksum("backgroundDay\t4096\t4096\t1234abcd5678ef90\t4096\t4096\n")); },
         {0, true, true}},
        {"more pixels listed than the budget",
         [&] {
             std::string lines;
             for (int i = 0; i < 5; ++i) lines += "big" + std::to_string(i) + "\t4096\t4096\t1234abcd5678ef90\t4096\t4096\n";
             Write(list, ListWithChecksum(lines));
         },
         {0, true, true}},
        {"a truncated list", [&] { Write(list, Read(list).substr(0, Read(list).size() - 3)); }, {0, true, true}},
        {"a list of another version",
         [&] { Write(list, "ASFIRST9" + Read(list).substr(8)); }, {0, true, true}},
        {"a list edited without its checksum",
         [&] {
             std::string text = Read(list);
             text.replace(text.find("\t32\t"), 4, "\t99\t");
             Write(list, text);
         },
         {0, true, true}},
        {"a truncated raster", [&] { Write(rasters.File(kKey), raster.substr(0, raster.size() - 1)); }, {0, false, true}},
        {"a raster of another version", [&] { Write(rasters.File(kKey), "ASRASTR9" + raster.substr(8)); }, {0, false, true}},
        {"a raster with a changed pixel",
         [&] {
             std::string bytes = raster;
             bytes.back() ^= 0x01;
             Write(rasters.File(kKey), bytes);
         },
         {1, false, true}},
        {"truncated labels", [&] { Write(labelFile, labelBytes.substr(0, labelBytes.size() - 9)); }, {1, true, false}},
        {"labels of another version", [&] { Write(labelFile, "ASLABEL9" + labelBytes.substr(8)); }, {1, true, false}},
        {"labels with a changed pixel",
         [&] {
             std::string bytes = labelBytes;
             bytes[bytes.size() - 9] ^= 0x01;
             Write(labelFile, bytes);
         },
         {1, true, false}},
        {"a label 65536 wide with a right checksum", [&] { Write(labelFile, labelsWide(65536)); }, {1, true, false}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.damage();
        const Found found = Start();
        EXPECT_EQ(found, c.found) << c.what << ": listed " << found.listed << ", raster " << found.raster
                                  << ", labels " << found.labels;
        // What failed is made anew, as the start after the damage does.
        if (!found.raster) {
            const std::vector<uint32_t> pixels(16 * 16, 0xff336699u);
            ASSERT_TRUE(rasters.Write(kKey, 16, 16, kFormat, pixels.data(), 16 * 4));
        }
        if (found.listed == 0) {
            ASSERT_TRUE(rasters.KeepFirstFrame({use}));
        }
        if (!found.labels) {
            ASSERT_TRUE(labels.Write(kFingerprint, {label}));
        }
        EXPECT_EQ(Start(), (Found{1, true, true})) << c.what << ", made anew";
    }
}

// A fonts.bin of an older version pointing font loading at any file (here /etc/passwd, with its real
// size and time) is not read: the fonts are those fontconfig answers now, and the file is removed.
TEST_F(HostileCacheFiles, AnOldFontsFileNamesNoFontAndIsRemoved) {
    const auto stamp = CacheFile::StampOf("/etc/passwd");
    if (!stamp) GTEST_SKIP() << "no /etc/passwd here";
    std::string bytes = "ASFONTS1";
    CacheFile::PutLittle(bytes, 0, 8);
    CacheFile::PutLittle(bytes, 1, 4);
    CacheFile::PutLittle(bytes, 0xffffffffu, 4);
    const std::string path = "/etc/passwd";
    CacheFile::PutLittle(bytes, path.size(), 4);
    bytes += path;
    CacheFile::PutLittle(bytes, 0, 4);
    CacheFile::PutLittle(bytes, 11, 4);
    bytes += "DejaVu Sans";
    CacheFile::PutLittle(bytes, 0, 1);
    CacheFile::PutLittle(bytes, stamp->size, 8);
    CacheFile::PutLittle(bytes, stamp->time, 8);
    CacheFile::PutLittle(bytes, CacheFile::Fnv1a(bytes), 8);
    Write(folder / "fonts.bin", bytes);
    Write(folder / "music-1.pcm", std::string(64, 'm'));
    Write(folder / "libraries.txt", "attention-span libraries 1\n");
    const FontSet fonts;
    ASSERT_TRUE(fonts.Ok()) << fonts.Error();
    for (const FontFace& face : fonts.Faces()) EXPECT_NE(face.path, path);
    CacheFile::RemoveRetired(folder);
    for (const char* retired : {"fonts.bin", "music-1.pcm", "libraries.txt"})
        EXPECT_FALSE(fs::exists(folder / retired)) << retired;
    EXPECT_TRUE(fs::exists(labelFile)) << "what this version reads stays";
}

}  // namespace
}  // namespace app
