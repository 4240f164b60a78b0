/*
 * Tests the chain of quests, first as plain functions of a record, giving goal, progress and
 * prize, and then in a running scene with the panel, its claim button, the badge and the quest
 * button. The panel judges the goal once, when it opens, whereas the badge follows the record
 * while the panel is closed. A claim pays the prize, moves the record to the next quest and closes
 * the panel, so the next quest is seen only after another Open.
 */
#include <gtest/gtest.h>

#include <functional>

#include "events/ChoiceEventsFixture.h"

namespace {

struct QuestsTest : ChoiceEventsFixture {
    QuestsTest() { attentionForDecision = {1e300, 1e300, 1e300}; }  // no decision gets in the way

    // Every opening judges the current quest afresh, so a test that changes progress with the
    // panel open has to close it before calling this again.
    void Open() {
        questPanel->SetActive(true);
        driver->RunFrames(1);
    }
};

}  // namespace

// Each case changes a single counter on a fresh record, to one below the goal and then to the goal
// itself. A quest that reads another counter, or is off by one, fails.
TEST(QuestGoals, EachQuestPassesExactlyAtItsGoal) {
    using Set = std::function<void(PlayerStatsInstance&, int32_t)>;
    struct Case {
        int32_t quest;
        Set set;
        int32_t goal;
    };
    const Set clicks = [](PlayerStatsInstance& r, int32_t v) { r.actualClicks = v; };
    const Set shop = [](PlayerStatsInstance& r, int32_t v) { r.shopProgress[0] = v; };
    const Set rank = [](PlayerStatsInstance& r, int32_t v) { r.actualRank = v; };
    const Set resets = [](PlayerStatsInstance& r, int32_t v) { r.deletedAccounts = v; };
    const Set risky = [](PlayerStatsInstance& r, int32_t v) { r.totalDoneRisikActions = v; };
    const Set days = [](PlayerStatsInstance& r, int32_t v) { r.daysPlayed = v; };
    // The index is captured by value, because the returned setter outlives the call that made it.
    auto work = [](size_t job) { return Set([job](PlayerStatsInstance& r, int32_t v) { r.workProgress[job] = v; }); };
    auto study = [](size_t course) {
        return Set([course](PlayerStatsInstance& r, int32_t v) { r.studyProgress[course] = v; });
    };
    // Several quests share a counter with rising goals: rank, for one, is asked for at 1, 2, 3, 4
    // and 5 by quests 7, 9, 15, 21 and 25.
    const Case cases[] = {
        {0, clicks, 10},
        {1, shop, 5},
        {2, work(0), 1},
        {3, clicks, 100},
        {4, shop, 15},
        {5, study(0), 1},
        // The bell climbs in steps (5, 15, 50, 150, 500); after a reset it has to climb again.
        {6, shop, 50},
        {7, rank, 1},
        {8, risky, 1},
        {9, rank, 2},
        {10, resets, 1},
        {11, shop, 150},
        {12, clicks, 2000},
        {13, work(2), 5},
        {14, study(7), 1},
        {15, rank, 3},
        {16, risky, 5},
        {17, shop, 500},
        {18, resets, 2},
        {19, work(3), 10},
        {20, days, 14},
        {21, rank, 4},
        {22, resets, 3},
        {23, risky, 10},
        {24, work(4), 6},
        {25, rank, 5},
        {26, resets, 4},
        {27, work(6), 5},
        {28, resets, 5},
        {29, days, 30},
        {30, work(7), 5},
        {31, work(8), 5},
        {32, [](PlayerStatsInstance& r, int32_t v) { r.shopProgress[24] = v; }, 1},
        {33, work(9), 5},
        {34, days, 60},
        {35, work(10), 10},
        {36, days, 80},
        {37, study(17), 5},
    };
    for (const Case& c : cases) {
        PlayerStatsInstance record;
        c.set(record, c.goal - 1);
        EXPECT_FALSE(Quests::IsPassed(c.quest, record)) << "quest " << c.quest;
        // The progress shown counts what the goal counts.
        EXPECT_EQ(Quests::QuestGoal(c.quest, record).done, c.goal - 1) << "quest " << c.quest;
        EXPECT_EQ(Quests::QuestGoal(c.quest, record).wanted, c.goal) << "quest " << c.quest;
        c.set(record, c.goal);
        EXPECT_TRUE(Quests::IsPassed(c.quest, record)) << "quest " << c.quest;
    }
}

TEST(QuestGoals, QuestsPastTheChainAreNeverPassed) {
    // Meets every goal of the chain, so the refusals at the end can only come from the quest
    // number and not from missing progress.
    PlayerStatsInstance everything;
    everything.actualClicks = 1000000;
    everything.shopProgress.fill(1000);
    everything.workProgress.fill(100);
    everything.studyProgress.fill(10);
    everything.actualRank = 5;
    everything.totalDoneRisikActions = 100;
    everything.deletedAccounts = 10;
    everything.daysPlayed = 1000;
    for (int32_t q = 0; q < Quests::kQuestCount; ++q) EXPECT_TRUE(Quests::IsPassed(q, everything)) << q;
    // Takes in the first number past the chain, larger ones and a negative one.
    for (int32_t q : {Quests::kQuestCount, Quests::kQuestCount + 1, 100, -1})
        EXPECT_FALSE(Quests::IsPassed(q, everything)) << q;
}

TEST(QuestPrize, IsThreeHundredSeventyFiveCashTimesTheQuestNumberPlusFour) {
    // Quest 0 pays 375 * 4 = 1500 and quest 10 pays 375 * 14 = 5250. These values are exact in a
    // double, so they can be compared with EXPECT_EQ.
    const double prizes[] = {1500, 1875, 2250, 2625, 3000, 3375, 3750, 4125, 4500, 4875, 5250};
    for (int32_t q = 0; q < 11; ++q) EXPECT_EQ(Quests::Prize(q), prizes[q]) << q;
    EXPECT_EQ(Quests::Prize(Quests::kQuestCount - 1), 375.0 * (Quests::kQuestCount - 1 + 4));
}

TEST_F(QuestsTest, ANewGameWithTenClicksClaimsTheFirstQuest) {
    save.actualClicks = 10;
    StartGame();
    // With the first prize of 1500 this has to end at 1520.
    record().actualCash = 20;
    Open();
    EXPECT_EQ(questText->text, "Tap 10 times.");
    EXPECT_TRUE(questClaim->interactable);
    EXPECT_EQ(questState->picture, "questPass");

    ASSERT_TRUE(driver->Click("QuestClaim"));
    EXPECT_DOUBLE_EQ(record().actualCash, 1520);
    EXPECT_EQ(record().actualQuest, 1);
    EXPECT_FALSE(Shown(questPanel));
    EXPECT_FALSE(Shown(gainPanel)) << "a notice, with no window to close";
    EXPECT_EQ(notice->text, "<color='lime'><b>+</b></color> <color='orange'>$1.50K cash</color>");

    Open();  // the next quest, not yet met
    EXPECT_EQ(questText->text, "Buy 5 bells.");
    EXPECT_FALSE(questClaim->interactable);
    EXPECT_EQ(questState->picture, "questNotPassed");
    // The click is refused because the button is not interactable, so no prize is paid for an
    // unmet quest.
    EXPECT_FALSE(driver->Click("QuestClaim"));
}

TEST_F(QuestsTest, ThePanelShowsHowFarTheGoalIs) {
    struct Case {
        int32_t quest, clicks;
        const char* shown;  // nullptr: no progress line
    };
    const Case cases[] = {
        {0, 3, "Progress 3/10"},
        {0, 250, "Progress 10/10"},  // clicks past the goal fill it
        {3, 42, "Progress 42/100"},
        {12, 42, "Progress 42/2000"},
        {Quests::kQuestCount, 42, nullptr},  // past the chain there is no goal
    };
    for (const Case& c : cases) {
        // The quest and the clicks go into the save, since each case starts a game of its own.
        save.actualQuest = c.quest;
        save.actualClicks = c.clicks;
        StartGame();
        Open();
        EXPECT_EQ(Shown(&questProgress->gameObject()), c.shown != nullptr) << c.quest;
        if (c.shown) {
            EXPECT_EQ(questProgress->text, c.shown);
        }
        // Ends this case's game before the next one writes its save and starts.
        driver.reset();
    }
}

TEST_F(QuestsTest, TheQuestControlCarriesAMarkWhileAPrizeCanBeClaimed) {
    save.actualClicks = 9;
    StartGame();
    ASSERT_TRUE(Shown(questButton));
    EXPECT_FALSE(Shown(questBadge));
    // Changed in the live record with the panel closed: one frame is enough for the badge, without
    // an opening.
    record().actualClicks = 10;  // the tenth tap, with the panel closed
    driver->RunFrames(1);
    EXPECT_TRUE(Shown(questBadge));
    Open();
    ASSERT_TRUE(driver->Click("QuestClaim"));
    // The claim has already moved on to the next quest; the badge catches up in this frame.
    driver->RunFrames(1);
    EXPECT_FALSE(Shown(questBadge));  // the next quest wants five bells
}

TEST_F(QuestsTest, AGoalReachedWhileThePanelIsOpenCountsAtTheNextOpening) {
    StartGame();
    Open();
    ASSERT_FALSE(questClaim->interactable);
    record().actualClicks = 10;
    // Frames alone do not update an open panel; the goal was judged as unmet when it opened.
    driver->RunFrames(3);
    EXPECT_FALSE(questClaim->interactable);
    EXPECT_EQ(questState->picture, "questNotPassed");
    questPanel->SetActive(false);
    Open();
    EXPECT_TRUE(questClaim->interactable);
    EXPECT_EQ(questState->picture, "questPass");
}

TEST_F(QuestsTest, TheQuestButtonIsHiddenOnceTheLastQuestIsClaimed) {
    struct Case {
        int32_t maxQuest, quest;
        bool hidden;
    };
    const Case cases[] = {
        {10, 10, true},
        {10, 9, false},
        {3, 3, true},  // a shorter chain ends earlier
        {3, 2, false},
    };
    for (const Case& c : cases) {
        // Names the last quest of the chain, not a count: with 3, claiming quest 3 hides the
        // button and claiming quest 2 does not.
        maxQuest = c.maxQuest;
        save.actualQuest = c.quest;
        // From here on the save holds enough progress for each quest the cases claim: work for 2,
        // clicks for 3, rank for 9 and a reset for 10.
        save.actualClicks = 1000;
        save.shopProgress[0] = 1000;
        save.workProgress[0] = 1;
        save.studyProgress[0] = 1;
        save.actualRank = 2;
        save.totalDoneRisikActions = 1;
        save.deletedAccounts = 1;
        StartGame();
        ASSERT_TRUE(Shown(questButton))
            << c.maxQuest << " " << c.quest;  // shown at start while quests remain
        Open();
        ASSERT_TRUE(driver->Click("QuestClaim")) << c.maxQuest << " " << c.quest;
        EXPECT_EQ(Shown(questButton), !c.hidden) << c.maxQuest << " " << c.quest;
        // The claim hides the button at once; the new launch has to reach the same result from the
        // saved quest number.
        Relaunch();
        EXPECT_EQ(Shown(questButton), !c.hidden) << "after a relaunch " << c.maxQuest << " " << c.quest;
        driver.reset();
    }
}
