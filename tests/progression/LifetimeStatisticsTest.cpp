/*
 * Checks the totals that are kept outside the game record, first as plain arithmetic and then in
 * the running game. Count compares two marks of the record and adds the growth between them,
 * refusing jumps that mean another record has taken its place. Store and Load carry the totals
 * through the settings, which is why they outlast both a reset and an imported record. The scene
 * tests press, reset and replace the record, then read the statistics labels and the stored
 * values.
 */
#include <gtest/gtest.h>

#include "platform/Driver.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "progression/LifetimeStatistics.h"
#include "scene/SavedSceneFixture.h"

namespace {

using Totals = LifetimeStatistics::Totals;
using Mark = LifetimeStatistics::Mark;

TEST(LifetimeStatistics, CountsWhatTheRecordGrewByAndNothingElse) {
    // A mark holds clicks, attention and resets; the totals hold taps, seconds, attention and
    // resets. In the first row clicks go from 10 to 11 and attention from 100 to 101, which adds
    // one tap and 1 attention. A fall adds nothing, and neither does a jump too large for one
    // frame.
    const struct {
        const char* name;
        Mark before, now;
        double seconds;
        Totals expected;
    } cases[] = {
        {"a tap", {10, 100, 0}, {11, 101, 0}, 1.0 / 60, {1, 1.0 / 60, 1, 0}},
        {"two fingers in one frame", {10, 100, 0}, {12, 102, 0}, 0, {2, 0, 2, 0}},
        {"the idle gain", {10, 100, 0}, {10, 150.5, 0}, 1, {0, 1, 50.5, 0}},
        {"a purchase spends: nothing earned", {10, 100, 0}, {10, 40, 0}, 0, {0, 0, 0, 0}},
        {"a reset: counted, its attention lost, not earned", {10, 1e9, 2}, {0, 0, 3}, 0, {0, 0, 0, 1}},
        {"a record's taps far beyond a frame's", {10, 100, 0}, {5000, 100, 0}, 0, {0, 0, 100 - 100, 0}},
        {"many resets at once: another record", {10, 100, 0}, {10, 100, 4}, 0, {0, 0, 0, 0}},
        {"the clicks fall (a new game)", {900, 100, 0}, {0, 0, 0}, 0, {0, 0, 0, 0}},
        {"a stalled frame of no time", {10, 100, 0}, {10, 100, 0}, -1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Begins at zero for each row, so the expected values are exactly what one call adds.
        Totals t;
        LifetimeStatistics::Count(t, c.before, c.now, c.seconds);
        EXPECT_EQ(t.taps, c.expected.taps) << c.name;
        EXPECT_DOUBLE_EQ(t.seconds, c.expected.seconds) << c.name;
        EXPECT_DOUBLE_EQ(t.attention, c.expected.attention) << c.name;
        EXPECT_EQ(t.resets, c.expected.resets) << c.name;
    }
}

TEST(LifetimeStatistics, TotalsComeBackFromTheSettingsAndBadValuesReadAsNothing) {
    platform::Driver driver;
    platform::Settings& settings = driver.engine().settings();
    // The taps do not fit in 32 bits and the attention is near the upper end of a double, so a
    // narrower type or a shortened text on the way would show.
    Totals t{123456789012, 3600.5, 1.5e300, 7};
    t.Store(settings);
    const Totals back = Totals::Load(settings);
    EXPECT_EQ(back.taps, t.taps);
    EXPECT_EQ(back.seconds, t.seconds);
    EXPECT_EQ(back.attention, t.attention);  // every digit kept
    EXPECT_EQ(back.resets, t.resets);
    // Text with a number in front, such as "12abc", counts as bad as a whole and is not read as
    // 12; 1e999 is beyond the range of a double.
    for (const char* bad : {"-5", "nan", "inf", "12abc", "", "1e999"}) {
        settings.SetString("lifetimeAttention", bad);
        settings.SetString("lifetimeTaps", bad);
        EXPECT_EQ(Totals::Load(settings).attention, 0) << bad;
        EXPECT_EQ(Totals::Load(settings).taps, 0) << bad;
    }
}

using LifetimeStatisticsScene = SavedSceneFixture;

TEST_F(LifetimeStatisticsScene, TheStatisticsShowTheTotalsWhichSurviveAResetAndAnImportedRecord) {
    save.deletedAccounts = 0;
    Start();
    CloseMessages();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(driver->Press("ClickObject"));
        // One frame per press, so that the clicks grow by one from frame to frame, as a tap does.
        driver->RunFrames(1);
    }
    // A prestige and then another game replacing the record count their own way: the reset once, the
    // new record's clicks and attention not at all.
    record().deletedAccounts += 1;
    // Lets the reset be counted in a frame of its own, before the record is replaced.
    driver->RunFrames(1);
    // A copy, so the resets stay equal and only clicks and attention jump. From 3 to 40000 clicks
    // in a frame is no tapping, so the attention that comes with them is not counted either.
    auto other = std::make_unique<PlayerStatsInstance>(record());
    other->actualClicks = 40000;
    other->actualAttention = 1e12;
    PlayerStats::Instance = std::move(other);
    driver->RunFrames(1);
    ASSERT_TRUE(driver->Click("StatisticsButton"));
    driver->AdvanceRealtime(1.2);
    EXPECT_EQ(TextOf("StatisticsLifetime0Value"), "3");
    EXPECT_EQ(TextOf("StatisticsLifetime3Value"), "1");
    EXPECT_EQ(TextOf("StatisticsLifetime0Caption"), GameManagear::TranslateText("UI_StatLifetimeTaps"));
    // This is how the imported record's 1e12 would read had it been added.
    EXPECT_NE(TextOf("StatisticsLifetime2Value"), "1.00T");
    // The stored totals are read after the game has quit.
    driver->Quit();
    const Totals kept = Totals::Load(driver->engine().settings());
    EXPECT_EQ(kept.taps, 3);
    EXPECT_EQ(kept.resets, 1);
    EXPECT_GT(kept.seconds, 1);
    // A bound and not an exact figure: it only has to lie far below the imported 1e12.
    EXPECT_LT(kept.attention, 1e6);
}

// The totals read as the language writes them: taps and resets are counts, in full and grouped; the
// time in words; the attention an amount, in the short form of every amount.
TEST_F(LifetimeStatisticsScene, TheTotalsReadRightInBothLanguages) {
    const struct {
        const char* language;
        const char* taps;
        const char* time;
        const char* attention;
        const char* resets;
    } cases[] = {
        {"en", "1,234,567", "3 days and 2 hours", "1.50M", "1,024"},
        {"pl", "1\u00a0234\u00a0567", "3 dni i 2 godziny", "1,50M", "1\u00a0024"},
    };
    // Written to the game's own settings folder before the launch, so that Start finds these
    // totals there.
    platform::Settings settings(folders.config);
    // The time is 259200 + 7200 + 30 = 266430 seconds. Only days and hours are shown, so the
    // seconds that pass during the test do not alter the text.
    Totals{1234567, 3 * 86400 + 2 * 3600 + 30, 1.5e6, 1024}.Store(settings);
    Start();
    CloseMessages();
    ASSERT_TRUE(driver->Click("StatisticsButton"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language changes while the panel stays open, so the labels have to be written anew
        // without being reopened.
        driver->engine().localization().SetLanguage(c.language);
        driver->AdvanceRealtime(1.2);
        EXPECT_EQ(TextOf("StatisticsLifetime0Value"), c.taps);
        EXPECT_EQ(TextOf("StatisticsLifetime1Value"), c.time);
        EXPECT_EQ(TextOf("StatisticsLifetime2Value"), c.attention);
        EXPECT_EQ(TextOf("StatisticsLifetime3Value"), c.resets);
    }
}

}  // namespace
