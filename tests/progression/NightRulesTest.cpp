/*
 * Calls the night rules directly on two tables, without a scene or a frame loop. The first takes
 * clock times through the hour, click multiplier, announcement and list rules, so all four are
 * held to the same boundaries. The second takes records filled by hand through the prize rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "progression/NightRules.h"

// Night mode's rules on times and record literals, with no scene.
TEST(NightRules, TheNightRunsFromOneToSixTheAnnouncementItsFirstThreeMinutesTheListEachHoursFirstTwoSeconds) {
    struct Case {
        int hour, minute, second;
        bool night;
        bool announcement;  // due when it has not come yet
        bool list;
    };
    const Case cases[] = {
        {0, 59, 59, false, false, false}, {1, 0, 0, true, true, true},     {1, 0, 1, true, true, true},
        {1, 0, 2, true, true, false},     {1, 2, 59, true, true, false},   {1, 3, 0, true, false, false},
        {2, 0, 1, true, false, true},     {3, 0, 2, true, false, false},   {4, 1, 0, true, false, false},
        {5, 0, 1, true, false, true},     {5, 59, 59, true, false, false}, {6, 0, 0, false, false, false},
        {12, 0, 0, false, false, false},  {13, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        // Only the time of day is filled in; the date fields stay as constructed, so the expected
        // results rest on hour, minute and second alone.
        platform::LocalDateTime now;
        now.hour = c.hour, now.minute = c.minute, now.second = c.second;
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
                     std::to_string(c.second));
        EXPECT_EQ(NightRules::IsNightHour(c.hour), c.night);
        EXPECT_EQ(NightRules::ClickMultiplier(c.hour), c.night ? 2.0f : 1.0f);
        EXPECT_EQ(NightRules::AnnouncementDue(now, false), c.announcement);
        EXPECT_FALSE(NightRules::AnnouncementDue(now, true));  // once per launch
        EXPECT_EQ(NightRules::NightListDue(now), c.list);
    }
}

TEST(NightRules, TheNightListPaysTwentyMinutesOfTheBasicIdleGainWhateverTheClickBot) {
    struct Case {
        double idle, click;
        float idleBooster, clickBooster;
        int study9;
        double prize;
    };
    // Twenty minutes are 20 × 60 = 1200 seconds. The booster is widened to double before
    // multiplying, because 1.1f is not exactly 1.1 and EXPECT_EQ allows no difference. The first
    // two rows share one prize although click gain, click booster and study 9 differ.
    const Case cases[] = {
        {2.5, 0, 1.1f, 1, 0, 2.5 * static_cast<double>(1.1f) * 1200.0},
        {2.5, 40, 1.1f, 3, 1, 2.5 * static_cast<double>(1.1f) * 1200.0},  // the click bot changes nothing
        {0, 5, 2, 2, 0, 0},                                               // nothing per second, nothing
    };
    for (const Case& c : cases) {
        PlayerStatsInstance s;
        s.actualAttenionIdleGain = c.idle;
        s.actualAttentionClickGain = c.click;
        s.idleAttentionBooster = c.idleBooster;
        s.clickAttentionBooster = c.clickBooster;
        s.studyProgress[9] = c.study9;
        EXPECT_EQ(NightRules::NightListPrize(s), c.prize) << c.idle << " " << c.study9;
    }
}
