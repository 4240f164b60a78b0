// What the game keeps in its cache folder, as a player finds it: the help (and so the manual page) and
// the README name it, and a hostile or stale file there costs nothing but a slower start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "app/CommandLine.h"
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

}  // namespace
}  // namespace app
