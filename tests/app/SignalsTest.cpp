// The real game binary ended by a signal as a desktop ends programs: each of them saves first.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "state/SaveCodec.h"

namespace {

namespace fs = std::filesystem;

struct SignalCase {
    int signal;
    const char* name;
};

class GameSignals : public testing::TestWithParam<SignalCase> {};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A game on its main screen gets the signal; it must quit normally and leave a save written at its end
// (the one written before it started was last played an hour before the run's clock).
TEST_P(GameSignals, EndTheGameWithItsProgressSaved) {
    const SignalCase c = GetParam();
    const fs::path root = fs::temp_directory_path() /
                          ("attention-span-signal-" + std::to_string(::getpid()) + "-" + c.name);
    fs::remove_all(root);
    const fs::path data = root / "data" / "attention-span";
    fs::create_directories(data);
    PlayerStatsInstance r;
    r.actualInformation = 3;
    r.characterNick = "tester";
    r.characterCity = "lodz";
    r.gameLanguage = "en";
    r.lastTime = r.savedCheatTime = 1767272400 - 3600;
    const std::string before = SaveCodec::ToJson(r);
    std::ofstream(data / "Save.json", std::ios::binary) << before;

    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TZ", "UTC", 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        const std::string log = (root / "run.log").string();
        if (!std::freopen(log.c_str(), "w", stderr)) _exit(126);
        ::execl(AS_BINARY, AS_BINARY, "--clock", "2026-01-01 13:00:00", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The settings are written once the first frame is on the screen: the game is playing by then.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(root / "config" / "attention-span" / "settings.json") &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(game, c.signal);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(game, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
        FAIL() << c.name << " did not end the game";
    }
    EXPECT_TRUE(WIFEXITED(status)) << c.name << " killed the game (signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")\n"
                                   << Read(root / "run.log");
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << Read(root / "run.log");
    }
    const std::string after = Read(data / "Save.json");
    EXPECT_NE(after, before) << "nothing was saved at the end";
    const SaveCodec::ParseResult saved = SaveCodec::FromJson(after);
    ASSERT_TRUE(saved.record) << saved.error << "\n" << after;
    EXPECT_GE(saved.record->lastTime, 1767272400) << "the save is not the one written at the end";
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Signals, GameSignals,
                         testing::Values(SignalCase{SIGHUP, "SIGHUP"}, SignalCase{SIGTERM, "SIGTERM"},
                                         SignalCase{SIGINT, "SIGINT"}),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

}  // namespace
