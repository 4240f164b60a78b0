// Runs the real game binary in hostile surroundings: another game on its data folder, a file-size limit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/FolderLock.h"
#include "state/SaveCodec.h"

namespace {

namespace fs = std::filesystem;

class GameProcessTest : public ::testing::Test {
  protected:
    fs::path root =
        fs::temp_directory_path() / ("attention-span-process-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = root / "data" / "attention-span";
    fs::path config = root / "config" / "attention-span";

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    struct Outcome {
        bool exited = false;  // false: killed by a signal
        int code = -1;        // the exit code, or the signal
    };
    // Runs the script in a shell that first runs `limits` (such as "ulimit -f 1"); with no script, two
    // frames.
    Outcome Run(const std::string& script, const std::string& limits = "") {
        std::ofstream(root / "run.script") << script;
        const std::string run = script.empty() ? "--frames 2" : "--script run.script";
        std::string command = "cd '" + root.string() + "' && " + (limits.empty() ? "" : limits + " && ") +
                              "TZ=UTC SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                              (root / "data").string() + "' XDG_CONFIG_HOME='" + (root / "config").string() +
                              "' exec '" AS_BINARY "' --clock '2026-01-01 13:00:00' " + run +
                              " >run.log 2>&1";
        const int status = std::system(("sh -c \"" + command + "\"").c_str());
        // The inner shell reports a signal as 128 + its number.
        if (WIFEXITED(status) && WEXITSTATUS(status) > 128) return {false, WEXITSTATUS(status) - 128};
        return WIFEXITED(status) ? Outcome{true, WEXITSTATUS(status)} : Outcome{false, WTERMSIG(status)};
    }
    // A save past character creation (a new game saves nothing until the character exists), last played
    // at the run's clock, or `hoursBefore` it.
    std::string WriteSave(int hoursBefore = 0) {
        PlayerStatsInstance r;
        r.actualInformation = 3;
        r.characterNick = "tester";
        r.characterCity = "lodz";
        r.gameLanguage = "en";
        r.lastTime = r.savedCheatTime = 1767272400 - 3600 * hoursBefore;
        fs::create_directories(data);
        const std::string text = SaveCodec::ToJson(r);
        std::ofstream(data / "Save.json", std::ios::binary) << text;
        return text;
    }
    std::string Read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Log() const {
        std::ifstream in(root / "run.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(GameProcessTest, ASecondGameOnTheSameDataFolderStopsWithoutWritingAnything) {
    platform::FolderLock first;  // what the first game holds for its whole life
    ASSERT_EQ(first.Take(data), "");
    const std::string save = WriteSave();
    const Outcome second = Run("click SaveButton\nwait 1\n");
    EXPECT_TRUE(second.exited);
    EXPECT_EQ(second.code, 1) << Log();
    EXPECT_NE(Log().find("already running"), std::string::npos) << Log();
    EXPECT_EQ(Read(data / "Save.json"), save);
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "Save.json" || name == platform::FolderLock::kFileName) << name;
    }
    EXPECT_FALSE(fs::exists(config / "settings.json"));
}

// The start's settings (the clock check's time) wait for the first frame to be shown, and are then
// written.
TEST_F(GameProcessTest, WhatTheStartSetsInTheSettingsIsWrittenAfterTheFirstFrame) {
    WriteSave(2);
    const Outcome run = Run("");
    ASSERT_TRUE(run.exited && run.code == 0) << Log();
    const std::string settings = Read(config / "settings.json");
    EXPECT_NE(settings.find("\"checkTime_lowBits\": 1767272400"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"language\": \"en\""), std::string::npos) << settings;
}

TEST_F(GameProcessTest, AFileSizeLimitMakesTheSaveFailInsteadOfKillingTheGame) {
    const std::string save = WriteSave();
    // 1 block: room for the settings, not for a save.
    const Outcome run = Run("click SaveButton\nwait 1\nquit\n", "ulimit -f 1");
    EXPECT_TRUE(run.exited) << "killed by signal " << run.code;
    EXPECT_NE(Log().find("cannot save the game"), std::string::npos) << Log();
    EXPECT_NE(Log().find("File too large"), std::string::npos) << Log();
    EXPECT_EQ(Read(data / "Save.json"), save);
}

}  // namespace
