// Cuts the real game off with SIGKILL while it saves over and over, at moments drawn at random, and checks
// after every cut that Save.json still loads and holds no less than the save that was there before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "state/PlayerStatsInstance.h"
#include "state/SaveCodec.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCuts = 50;

struct Saved {
    bool ok = false;
    std::string error;
    PlayerStatsInstance record;
};

Saved ReadSave(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    SaveCodec::ParseResult parsed = SaveCodec::FromJson(std::string(std::istreambuf_iterator<char>(in), {}));
    if (!parsed.record) return {false, parsed.error, {}};
    return {true, "", *parsed.record};
}

// Starts the game on the folders and returns its process id.
pid_t StartGame(const fs::path& root) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("TZ", "UTC", 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) std::_Exit(126);
    const std::string script = (root / "saving.script").string();
    ::execl(AS_BINARY, AS_BINARY, "--script", script.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
}

}  // namespace

TEST(CrashCutTest, EveryCutLeavesASaveThatLoadsAndLosesNothingThatWasSaved) {
    const fs::path root = fs::temp_directory_path() / ("attention-span-cuts-" + std::to_string(::getpid()));
    const fs::path data = root / "data" / "attention-span";
    fs::remove_all(root);
    fs::create_directories(data);
    // A game past its introduction that earns every second, so that every save holds more than the last.
    PlayerStatsInstance start;
    start.actualInformation = 3;
    start.characterNick = "tester";
    start.characterCity = "lodz";
    start.gameLanguage = "en";
    start.actualAttenionIdleGain = 1000;
    start.lastTime = start.savedCheatTime = static_cast<int64_t>(std::time(nullptr));  // no time away to pay
    std::ofstream(data / "Save.json", std::ios::binary) << SaveCodec::ToJson(start);
    {
        std::ofstream script(root / "saving.script");
        for (int i = 0; i < 2000; ++i) script << "click SaveButton\nwait 0.05\n";
    }

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> moment(0, 600);  // milliseconds after the start
    int lost = 0, advanced = 0;
    PlayerStatsInstance before = start;
    for (int cut = 0; cut < kCuts; ++cut) {
        const pid_t game = StartGame(root);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);

        const Saved after = ReadSave(data / "Save.json");
        ASSERT_TRUE(after.ok) << "cut " << cut << ": " << after.error;
        // The file is the save that was there, or a newer one (the game earns every second, so a newer save
        // holds more attention): never an older one. Times are no measure here: each run's script clock
        // starts from the computer's clock but runs ahead of it.
        if (after.record.actualAttention < before.actualAttention) ++lost;
        EXPECT_GE(after.record.actualAttention, before.actualAttention) << "cut " << cut;
        if (after.record.actualAttention > before.actualAttention) ++advanced;
        for (int n = 1; n <= 3; ++n) {
            const fs::path backup = data / ("Save.json.backup-" + std::to_string(n));
            if (fs::exists(backup)) {
                EXPECT_TRUE(ReadSave(backup).ok) << backup;
            }
        }
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".unreadable-"), std::string::npos)
                << entry.path();
        before = after.record;
    }
    std::printf("crash cuts: %d made, %d lost a finished save, %d cut after at least one new save\n", kCuts,
                lost, advanced);
    fs::remove_all(root);
}
