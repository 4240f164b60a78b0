#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "economy/IdleGain.h"
#include "platform/Driver.h"
#include "shell/ClockCheck.h"
#include "state/SaveCodec.h"
#include "state/StateFixture.h"

TEST(ClockCheck, FollowsTheLatestClockAndMarksAClockSetBack) {
    struct Case {
        int64_t saved;
        int32_t abuse;
        int64_t now;
        int64_t savedAfter;
        int32_t abuseAfter;
        bool stored;  // now was written to "checkTime"
    };
    const int64_t past2038 = (int64_t{1} << 32) + 7;  // needs both halves of the setting
    const Case cases[] = {
        {0, 0, 1000000, 1000000, 0, true},         // first run
        {1000000, 0, 996400, 1000000, 1, false},   // set back an hour
        {1000000, 1, 1000000, 1000000, 1, false},  // equal: nothing changes
        {1000000, 1, 1000001, 1000001, 0, true},   // past the old value again
        {1000000, 0, past2038, past2038, 0, true},
    };
    for (const Case& c : cases) {
        // Fresh folders for each case keep a key stored by one case from being found in the next.
        platform::EngineFolders folders = platform::Driver::TemporaryFolders();
        {
            platform::Settings settings(folders.config);
            PlayerStatsInstance record;
            record.savedCheatTime = c.saved;
            record.playerAbuse = c.abuse;
            ClockCheck::Check(record, settings, c.now);
            EXPECT_EQ(record.savedCheatTime, c.savedAfter) << c.now;
            EXPECT_EQ(record.playerAbuse, c.abuseAfter) << c.now;
            EXPECT_EQ(settings.HasKey("checkTime_lowBits"), c.stored) << c.now;
            if (c.stored) {
                EXPECT_EQ(settings.GetLong("checkTime"), c.now);
            }
        }
        // The settings object has left its inner block by now, so nothing holds the folder when it
        // is deleted.
        std::filesystem::remove_all(folders.data.parent_path());
    }
}

// A clock far ahead once, then right again, must not stop offline gain for good: the mark lasts until
// the clock has run steadily (never back) for a day since it was first found behind, or last set back.
TEST(ClockCheck, AClockBehindIsForgivenAfterADayOfSteadyClock) {
    constexpr int64_t k2100 = 4102444800;
    constexpr int64_t kNow = 1767225600;  // 2026-01-01
    constexpr int64_t kDay = ClockCheck::kSteadySeconds;
    struct Step {
        int64_t now;
        int32_t abuse;
        bool told;
        int64_t savedAfter;
    };
    const Step steps[] = {
        {k2100, 0, false, k2100},                                // one start with the clock far ahead
        {kNow, 1, true, k2100},                                  // back to the right date: told, once
        {kNow + 3600, 1, false, k2100},                          // later that day: not told again
        {kNow + 1800, 1, false, k2100},                          // set back again: the steady day starts over
        {kNow + 1800 + kDay - 1, 1, false, k2100},               // a second short of a steady day
        {kNow + 1800 + kDay, 0, false, kNow + 1800 + kDay},      // a steady day: trusted from here
        {kNow + 1800 + kDay - 60, 1, true, kNow + 1800 + kDay},  // a new set-back is a new mark
    };
    platform::EngineFolders folders = platform::Driver::TemporaryFolders();
    {
        platform::Settings settings(folders.config);
        PlayerStatsInstance record;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.now);
            EXPECT_EQ(ClockCheck::Check(record, settings, step.now), step.told);
            EXPECT_EQ(record.playerAbuse, step.abuse);
            EXPECT_EQ(record.savedCheatTime, step.savedAfter);
        }
    }
    std::filesystem::remove_all(folders.data.parent_path());
    // The steady day is counted across runs of the game: the marks are in the settings.
    folders = platform::Driver::TemporaryFolders();
    {
        platform::Settings settings(folders.config);
        settings.Load(0);
        PlayerStatsInstance record;
        record.savedCheatTime = k2100;
        EXPECT_TRUE(ClockCheck::Check(record, settings, kNow));
        platform::Settings later(folders.config);
        later.Load(0);
        EXPECT_FALSE(ClockCheck::Check(record, later, kNow + kDay / 2));
        EXPECT_EQ(record.playerAbuse, 1);
        EXPECT_FALSE(ClockCheck::Check(record, later, kNow + kDay));
        EXPECT_EQ(record.playerAbuse, 0);
    }
    std::filesystem::remove_all(folders.data.parent_path());
}

namespace {

constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00 UTC

// The game's clock check and offline gain over several runs on one data folder.
struct ClockRunsTest : StateFixture {
    void SetUp() override {
        PlayerStatsInstance saved;
        saved.actualInformation = 3;
        saved.actualAttenionIdleGain = 2;
        saved.actualCashIdleGain = 0.5;
        saved.lastTime = kNow;
        saved.savedCheatTime = kNow;
        WriteSave(SaveCodec::ToJson(saved));
    }
    struct Run {
        bool paid = false;
        int64_t secondsPaid = 0;
        std::string told;
    };
    // One run of the game at a clock value: what its start paid and told; then it is closed and quits.
    Run Play(int64_t now) {
        StartGame(now);
        Run run;
        run.paid = idlePanel->activeSelf();
        if (run.paid) run.secondsPaid = IdleGain::Instance->secondsPaid();
        if (gainPanel->activeSelf()) run.told = gainText->text;
        IdleGain::Instance->Close();
        driver->Quit();
        driver.reset();
        return run;
    }
};

}  // namespace

// A session with the clock set back saves an early lastTime; the next start with the right clock must
// pay only the time that really passed, not the days between that lastTime and now.
TEST_F(ClockRunsTest, SettingTheClockBackAndForthPaysOnlyTheTimeThatPassed) {
    int64_t paid = 0;
    for (int cycle = 1; cycle <= 5; ++cycle) {
        const int64_t now = kNow + cycle * 180;
        EXPECT_FALSE(Play(now - 5 * 86400).paid) << cycle;  // the clock set back five days
        const Run back = Play(now);
        paid += back.paid ? back.secondsPaid : 0;
    }
    EXPECT_LE(paid, 15 * 60);
}

// One start in 2100, then the right date: the player is told once why offline gain waits, and it comes
// back after a day of steady clock.
TEST_F(ClockRunsTest, AStartWithTheClockFarAheadIsToldOnceAndForgivenAfterADay) {
    constexpr int64_t k2100 = 4102444800;
    Play(k2100);
    const Run first = Play(kNow + 3600);
    EXPECT_FALSE(first.paid);
    EXPECT_EQ(first.told, "Clock behind");
    const Run second = Play(kNow + 7200);
    EXPECT_FALSE(second.paid);
    EXPECT_EQ(second.told, "");
    const Run dayLater = Play(kNow + 3600 + ClockCheck::kSteadySeconds + 600);
    ASSERT_TRUE(dayLater.paid);
    // Paid from the last run's quit on the right clock, not from 2100.
    EXPECT_EQ(dayLater.secondsPaid, std::min<int64_t>(ClockCheck::kSteadySeconds + 600 - 3600, 86400));
}
