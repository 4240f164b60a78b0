/*
 * Checks the wording of the achievement notice and when it appears in a running game. The wording
 * test passes table rows straight to the text builder, while the timing test drives taps, real
 * time and a restart through the scene. Both look rows up by statistic name, and a last test opens
 * the achievements panel from the main screen.
 */
#include <gtest/gtest.h>

#include "progression/AchievementNotice.h"
#include "scene/SavedSceneFixture.h"
#include "shell/ShortNotice.h"

namespace {

// Throws on an unknown statistic, so a misspelt name stops the test with that name in the message.
const MedalRow& RowOf(const std::string& statistic) {
    for (const MedalRow& row : Achievements::Rows())
        if (row.statistic == statistic) return row;
    throw std::runtime_error("no achievement " + statistic);
}

using AchievementNoticeTest = SavedSceneFixture;

TEST_F(AchievementNoticeTest, TheNoticeNamesTheAchievementsInEitherLanguage) {
    Start();
    // The singular heading goes with one row. At most two titles are spelled out and the rest are
    // counted, so five rows give two titles and +3.
    const struct {
        const char* language;
        std::vector<const char*> rows;
        std::string text;
    } cases[] = {
        {"en", {"Velmor"}, "New achievement: Somebody's Watching"},
        {"en", {"Velmor", "Orange"}, "New achievements: Somebody's Watching, Orange Belt"},
        {"en", {"Velmor", "Orange", "Bordo", "Rat", "Newbie"},
         "New achievements: Somebody's Watching, Orange Belt +3"},
        {"pl", {"Velmor"}, "Nowe osiągnięcie: Ktoś patrzy"},
        {"pl", {"Velmor", "Orange"}, "Nowe osiągnięcia: Ktoś patrzy, Pomarańczowy pas"},
    };
    for (const auto& c : cases) {
        driver->engine().localization().SetLanguage(c.language);
        std::vector<const MedalRow*> rows;
        for (const char* r : c.rows) rows.push_back(&RowOf(r));
        EXPECT_EQ(AchievementNotice::NoticeText(rows), c.text) << c.language;
    }
}

TEST_F(AchievementNoticeTest, AnUnlockIsAnnouncedWithinASecondOnceAndNotAtTheNextStart) {
    // One tap short of the 50 that unlocks Velmor, so a single press crosses the threshold.
    save.actualClicks = 49;
    Start();
    CloseMessages();
    driver->AdvanceRealtime(1.5);
    EXPECT_EQ(driver->FindActive("Notice"), nullptr);  // nothing new yet
    ASSERT_TRUE(driver->Press("ClickObject"));         // the 50th tap
    driver->AdvanceRealtime(1.1);
    ASSERT_NE(driver->FindActive("Notice"), nullptr);
    EXPECT_EQ(TextOf("NoticeText"), "New achievement: Somebody's Watching");
    driver->AdvanceRealtime(10);
    EXPECT_EQ(driver->FindActive("Notice"), nullptr);  // announced once
    EXPECT_FALSE(Achievements::UnlockedOn(RowOf("Velmor"), driver->engine().settings()).empty());

    // The second start begins with the threshold already met, so silence there cannot come from
    // too few taps.
    save.actualClicks = 50;
    driver->Quit();
    driver.reset();
    Start();
    CloseMessages();
    driver->AdvanceRealtime(2);
    EXPECT_EQ(driver->FindActive("Notice"), nullptr);  // stored before this start: not told again
}

TEST_F(AchievementNoticeTest, TheMainScreenOpensTheAchievements) {
    Start();
    CloseMessages();
    ASSERT_TRUE(driver->Click("AchievementsMainButton"));
    EXPECT_NE(driver->FindActive("AchievementsPanel"), nullptr);
}

}  // namespace
