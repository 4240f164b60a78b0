/*
 * Runs the clock check on a bare record and settings store, without a game scene. The record keeps
 * the latest time seen: a later clock moves it on and clears the abuse mark, an earlier one sets
 * the mark and leaves the time alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Driver.h"
#include "shell/ClockCheck.h"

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
