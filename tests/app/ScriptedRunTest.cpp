// Runs the real game binary headless with a script, over a save written beforehand, and reads the save it
// left: what a player would find after playing the same steps in the window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "state/PlayerStatsInstance.h"
#include "state/SaveCodec.h"

namespace {

namespace fs = std::filesystem;

// 2026-01-01 13:00 UTC, the moment every run starts at (the runs use UTC as local time).
constexpr int64_t kStart = 1767272400;

class ScriptedRunTest : public ::testing::Test {
  protected:
    fs::path root =
        fs::temp_directory_path() / ("attention-span-run-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = root / "data" / "attention-span";

    void TearDown() override { fs::remove_all(root); }

    // A save one past the introduction, played last at `lastTime`.
    static PlayerStatsInstance Played(int64_t lastTime) {
        PlayerStatsInstance r;
        r.actualInformation = 3;
        r.characterNick = "tester";
        r.characterCity = "lodz";
        r.gameLanguage = "en";
        r.lastTime = lastTime;
        r.savedCheatTime = lastTime;
        return r;
    }
    void WriteSave(const PlayerStatsInstance& record) {
        fs::create_directories(data);
        std::ofstream(data / "Save.json", std::ios::binary) << SaveCodec::ToJson(record);
    }
    // Runs the script; the game's exit code (0: every step of it worked).
    int Run(const std::string& script) {
        fs::create_directories(root);
        std::ofstream(root / "run.script") << script;
        std::string command = "cd '" + root.string() +
                              "' && TZ=UTC LANG=en_US.UTF-8 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                              "XDG_DATA_HOME='" +
                              (root / "data").string() + "' XDG_CONFIG_HOME='" + (root / "config").string() +
                              "' '" AS_BINARY
                              "' --clock '2026-01-01 13:00:00' --script run.script >run.log 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const {
        std::ifstream in(root / "run.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    PlayerStatsInstance Saved() const {
        std::ifstream in(data / "Save.json", std::ios::binary);
        SaveCodec::ParseResult parsed =
            SaveCodec::FromJson(std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_TRUE(parsed.record) << parsed.error;
        return parsed.record ? *parsed.record : PlayerStatsInstance{};
    }
};

TEST_F(ScriptedRunTest, AnAbsenceAfterAStartThatPaidForTimeAwayIsPaidToo) {
    PlayerStatsInstance save = Played(kStart - 7200);  // two hours ago
    save.actualAttenionIdleGain = 10;
    WriteSave(save);
    // Each collect fails the run when no panel offers it.
    ASSERT_EQ(Run("wait 1\n"
                  "click IdleGainCollect\n"
                  "wait 1\n"
                  "pause\n"
                  "clock +2000\n"
                  "resume\n"
                  "wait 1\n"
                  "click IdleGainCollect\n"),
              0)
        << Log();
    // Two hours, then 2000 seconds, then the few seconds of play in between.
    const double attention = Saved().actualAttention;
    EXPECT_GE(attention, 10 * (7200 + 2000));
    EXPECT_LE(attention, 10 * (7200 + 2000 + 10));
}

TEST_F(ScriptedRunTest, ThePanelsOfTheStartOpenOneAtATimeWelcomeBackFirst) {
    // Everything that opens by itself at launch is due: two hours of offline gain, the prestige tip
    // (item 5 at level 400), the rating prompt (a million attention, never asked) and decision 0.
    PlayerStatsInstance save = Played(kStart - 7200);
    save.actualAttenionIdleGain = 10;
    save.actualAttention = 2000000;
    save.shopProgress[5] = 400;
    // Each step closes the panel on top; a panel that is not open yet has no active button to click.
    const std::string steps[] = {"click IdleGainCollect", "click InformationPanelClose", "click RatingLater",
                                 "click DecisionNo"};
    const char* const buttons[] = {"IdleGainCollect", "InformationPanelClose", "RatingLater", "DecisionNo"};
    std::string script = "wait 1\n";
    for (int step = 0; step < 4; ++step) {
        // With the panels before it closed, every later panel still waits its turn.
        for (int later = step + 1; later < 4; ++later) {
            fs::remove_all(data);
            WriteSave(save);
            EXPECT_EQ(Run(script + steps[later] + "\n"), 1) << script << steps[later];
            EXPECT_NE(Log().find(std::string("no active object named ") + buttons[later]), std::string::npos)
                << Log();
        }
        script += steps[step] + "\nwait 1\n";
    }
    fs::remove_all(data);
    WriteSave(save);
    ASSERT_EQ(Run(script), 0) << Log();
    EXPECT_EQ(Saved().ratedGame, 1);
    EXPECT_EQ(Saved().actualDecision, 1);
}

}  // namespace
