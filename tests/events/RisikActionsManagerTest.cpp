/*
 * Plays the risky actions through a running scene: a press on an action's button opens the panel
 * and copies the action into the manager, MakeRisikAtion settles it against a chosen draw, and the
 * tests read the result from the record, the save and the panels. A test fills save first and then
 * calls StartWith, which stores a scene builder and starts the game with it. Once the game runs,
 * the tests change record() instead. GambleWithDraw and Pressable work on items, which keeps the
 * order in which the test listed its actions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "events/EventsFixture.h"
#include "events/RisikActionItem.h"
#include "events/RisikActionsManager.h"
#include "platform/Button.h"
#include "scene/RiskyScreen.h"

namespace {

struct Action {
    // Becomes the item's actionIndex, which picks the slot of DoneRisikActions that a win raises;
    // it is independent of the position in items.
    int32_t index;
    double threshold;
    double factor;
    bool keepsAttention;
    int32_t chance;
};

// The risky-action panel and its manager, with one item per action a test lists.
struct RisikActionsTest : EventsFixture {
    // The pointers are null until StartWith has run and belong to the scene; each further
    // StartWith replaces them.
    RisikActionsManager* manager = nullptr;
    platform::GameObject* risikPanel = nullptr;
    platform::GameObject* timer = nullptr;
    std::vector<RisikActionItem*> items;

    void StartWith(std::vector<Action> actions, int64_t now = kFifthNoon) {
        // The list is captured by value because the builder stays in extra after StartWith has
        // returned and its parameter is gone.
        extra = [this, actions](platform::Engine&, platform::GameObject& root) {
            using namespace platform;
            manager = &root.AddComponent<RisikActionsManager>();
            risikPanel = &Panel("RisikPanel");
            manager->risikPanel = risikPanel;
            manager->actionDescrption = &risikPanel->AddChild("Description").AddComponent<Text>();
            manager->buyPrice = &risikPanel->AddChild("Price").AddComponent<Text>();
            timer = &canvas->AddChild("RiskyTimer");
            // Starts hidden, so a timer found active later was switched on by the game and not by
            // this setup.
            timer->SetActive(false);
            manager->timer = timer;
            // Some tests call StartWith in a loop; without the clear, items[0] would still point
            // to a row of the previous scene.
            items.clear();
            for (const Action& a : actions) {
                GameObject& row = canvas->AddChild("Action" + std::to_string(a.index));
                auto& item = row.AddComponent<RisikActionItem>();
                item.actionIndex = a.index;
                item.attentionForUnlock = a.threshold;
                item.attentionMultipler = a.factor;
                item.dontResetAttention = a.keepsAttention;
                item.sucessProcentChance = a.chance;
                RiskyScreen::BuildRow(item);
                items.push_back(&item);
            }
        };
        StartGame(now);
    }

    // Opens the first action's panel and confirms it with the generator set to draw r.
    void GambleWithDraw(int r) {
        // A failed assertion leaves only this helper; the calling test goes on with the failure
        // recorded. The press has to come first, because it copies the action's chance and factor
        // into the manager.
        ASSERT_TRUE(items[0]->risik->Click());
        // The condition is on the very next Range(0, 101), so nothing else may draw between this
        // line and the confirmation. The tests use values of r from 0 to 100.
        NextDraws([r](platform::Random& random) { return random.Range(0, 101) == r; });
        manager->MakeRisikAtion();
    }
    bool Pressable(size_t i) {
        // The button's state follows the clock, the attention and the last action's day once a
        // frame has run, so a change made just before needs this frame to show.
        driver->RunFrames(1);
        return items[i]->risik->interactable;
    }
};

}  // namespace

TEST_F(RisikActionsTest, OpeningCopiesTheActionAndShowsItsDescriptionAndPriceLine) {
    struct Case {
        int32_t rank;
        const char* price;
    };
    // Ranks 1 and 2 sit on either side of the switch from words to a number. The 1.50K is the
    // opened action's threshold of 1500, not the 2000 attention held.
    const Case cases[] = {{0, "Stake: everything"}, {1, "Stake: everything"}, {2, "1.50K"}, {5, "1.50K"}};
    for (const Case& c : cases) {
        save.actualRank = c.rank;
        save.actualAttention = 2000;
        // The pressed item is second in the list but has index 3, so mixing up position and index
        // would fail.
        StartWith({{0, 100, 0, false, 50}, {3, 1500, 2.5, true, 20}});
        ASSERT_TRUE(items[1]->risik->Click()) << c.rank;
        EXPECT_EQ(manager->ActionIndex, 3);
        EXPECT_EQ(manager->attentionForUnlock, 1500);
        EXPECT_EQ(manager->attentionMultipler, 2.5);
        EXPECT_TRUE(manager->dontResetAttention);
        EXPECT_EQ(manager->chanceForSucess, 20);
        EXPECT_EQ(manager->actionDescrption->text, "act three");
        EXPECT_EQ(manager->buyPrice->text, c.price) << "rank " << c.rank;
        EXPECT_TRUE(risikPanel->activeSelf());
        // Opening another action overwrites the choice.
        risikPanel->SetActive(false);
        ASSERT_TRUE(items[0]->risik->Click());
        EXPECT_EQ(manager->ActionIndex, 0);
        EXPECT_FALSE(manager->dontResetAttention);
        EXPECT_EQ(manager->actionDescrption->text, "act zero");
    }
}

TEST_F(RisikActionsTest, EachOutcomeChangesAttentionCountsAndTellsThePlayer) {
    struct Case {
        const char* what;
        bool keepsAttention;
        int32_t rank;
        int draw;  // against a chance of 40
        double factor;
        double attentionAfter;  // from 1000
        int32_t winsAfter;
        const char* message;
    };
    const Case cases[] = {
        {"resetting win without a factor doubles", false, 0, 40, 0, 2000, 1, "doubled"},
        {"resetting win with a factor pays it", false, 0, 40, 3.0, 3000, 1, "doubled"},
        {"resetting loss at rank 0 wipes", false, 0, 41, 3.0, 0, 0, "wiped"},
        {"resetting loss at rank 1 wipes", false, 1, 100, 3.0, 0, 0, "wiped"},
        {"resetting loss at rank 2 leaves a fifth", false, 2, 41, 3.0, 1000 * 0.2, 0, "a fifth saved"},
        {"resetting loss at rank 5 leaves a fifth", false, 5, 41, 3.0, 1000 * 0.2, 0, "a fifth saved"},
        {"keeping win multiplies by the factor", true, 0, 0, 1.25, 1250, 1, "grew"},
        {"keeping loss changes nothing", true, 3, 41, 1.25, 1000, 0, "nothing"},
    };
    for (const Case& c : cases) {
        save.actualRank = c.rank;
        save.actualAttention = 1000;
        save.totalDoneRisikActions = 4;
        // Counts that start above zero tell an added one from a count that was overwritten: a win
        // makes this 3, a loss leaves 2.
        save.DoneRisikActions[6] = 2;
        StartWith({{6, 500, c.factor, c.keepsAttention, 40}});
        GambleWithDraw(c.draw);
        EXPECT_EQ(record().actualAttention, c.attentionAfter) << c.what;
        EXPECT_EQ(record().DoneRisikActions[6], 2 + c.winsAfter) << c.what;
        EXPECT_EQ(record().totalDoneRisikActions, 5) << c.what;
        // This 5 is the day of the month from the default clock, while the 5 above is the four
        // earlier attempts plus this one.
        EXPECT_EQ(record().lastRisikActionDay, 5) << c.what;
        EXPECT_EQ(information->text, c.message) << c.what;
        EXPECT_TRUE(informationPanel->activeSelf()) << c.what;
        EXPECT_FALSE(risikPanel->activeSelf()) << c.what;
        // Saved at once, outcome and stamp included.
        PlayerStatsInstance saved = SavedRecord();
        EXPECT_EQ(saved.actualAttention, c.attentionAfter) << c.what;
        EXPECT_EQ(saved.lastRisikActionDay, 5) << c.what;
        EXPECT_EQ(saved.totalDoneRisikActions, 5) << c.what;
    }
}

TEST_F(RisikActionsTest, ACertainChanceAlwaysWinsAndNoChanceStillWinsOnADrawOfZero) {
    save.actualAttention = 1000;
    StartWith({{0, 0, 0, false, 100}});
    // The gambles follow one another on one day with no frame run between them; after a frame the
    // button would be locked for the day.
    for (int r : {0, 57, 100}) {
        // Put back each time, or the doublings would stack up to 4000 and 8000.
        record().actualAttention = 1000;
        GambleWithDraw(r);
        EXPECT_EQ(record().actualAttention, 2000) << r;
    }
    EXPECT_EQ(record().DoneRisikActions[0], 3);
    // Changed on the item only; the next press carries it into the manager.
    items[0]->sucessProcentChance = 0;
    record().actualAttention = 1000;
    GambleWithDraw(0);
    EXPECT_EQ(record().actualAttention, 2000);
    // A draw of 1 is above the chance of 0, so the 2000 just won is lost in full.
    GambleWithDraw(1);
    EXPECT_EQ(record().actualAttention, 0);
}

TEST_F(RisikActionsTest, OneActionADayForAllActionsComparedByTheDayOfTheMonth) {
    save.actualAttention = 5000;
    // 5000 attention meets the first two thresholds but not 1e6. The certain win doubles it to
    // 10000, so the later refusals of items 0 and 1 cannot come from their thresholds.
    StartWith({{0, 1000, 0, false, 100}, {1, 1000, 2, true, 100}, {2, 1e6, 2, true, 100}});
    EXPECT_TRUE(Pressable(0));
    EXPECT_TRUE(Pressable(1));
    EXPECT_FALSE(Pressable(2));  // below its threshold
    EXPECT_FALSE(timer->activeSelf());

    GambleWithDraw(0);
    // Closed so that an open panel cannot be what decides the checks below.
    informationPanel->SetActive(false);
    EXPECT_FALSE(Pressable(0));
    EXPECT_FALSE(Pressable(1));
    EXPECT_TRUE(timer->activeSelf());

    driver->SetClock(kSixthNoon);
    EXPECT_TRUE(Pressable(0));
    EXPECT_TRUE(Pressable(1));
    EXPECT_FALSE(timer->activeSelf());

    // The 5th of the next month looks like the day of the last action.
    driver->SetClock(kFifthOfFebruaryNoon);
    EXPECT_FALSE(Pressable(0));
    EXPECT_TRUE(timer->activeSelf());
}

TEST_F(RisikActionsTest, AFreshRecordMayGambleOnAnyDayOnceItHoldsTheThreshold) {
    save.actualAttention = 999;
    // Twenty days of 86400 seconds after noon on the 5th is noon on the 25th.
    StartWith({{0, 1000, 0, false, 50}}, kFifthNoon + 20 * 86400);
    EXPECT_FALSE(Pressable(0));
    // One more than before: holding exactly the threshold is enough.
    record().actualAttention = 1000;
    EXPECT_TRUE(Pressable(0));
}

TEST_F(RisikActionsTest, ProgressShowsTheWinsOfTheActionInTheGainInformationPanel) {
    save.DoneRisikActions[3] = 7;
    StartWith({{3, 0, 2, true, 50}});
    items[0]->ShowProgress();
    EXPECT_TRUE(gainPanel->activeSelf());
    EXPECT_EQ(gainText->text, "<size='25'><color='orange'>Wins</color> \n<color='green'>7</color>  </size>");
}

TEST_F(RisikActionsTest, AnIndexOutsideTheCountersIsNotCountedAndBreaksNothing) {
    save.actualAttention = 1000;
    // The win still pays 1000 × 2 and counts as an attempt; only the count per action is skipped,
    // so the progress text shows 0.
    StartWith({{30, 0, 2, true, 100}});
    GambleWithDraw(0);
    EXPECT_EQ(record().actualAttention, 2000);
    EXPECT_EQ(record().totalDoneRisikActions, 1);
    items[0]->ShowProgress();
    EXPECT_NE(gainText->text.find("<color='green'>0</color>"), std::string::npos);
}

TEST_F(RisikActionsTest, TheManagerPublishesItselfWhenItWakesAndWithdrawsWhenRemoved) {
    StartWith({});
    EXPECT_EQ(RisikActionsManager::Instance, manager);
    // Destroys the scene and the manager with it. The manager pointer dangles from here on, so
    // only the static Instance may be read.
    driver.reset();
    EXPECT_EQ(RisikActionsManager::Instance, nullptr);
}

TEST_F(RisikActionsTest, TheStakeLineSaysWhatALossTakesTheChanceAndWhatAWinPays) {
    StartWith({});
    struct Case {
        bool keepsAttention;
        double factor;
        int32_t chance, rank;
        const char* lost;  // the number a loss takes, or the key of "nothing"
        const char* pays;
    };
    const Case cases[] = {
        {false, 0, 50, 1, "3.00K", "\u00d72\n"},  // all of it below rank 2
        {false, 0, 30, 2, "2.40K", "\u00d72\n"},  // four fifths from rank 2 on
        {false, 4, 30, 2, "2.40K", "\u00d74\n"},  // a resetting action with a factor of its own
        {true, 1.5, 40, 3, "UI_RiskNothingToLose", "\u00d71.5\n"},  // the action's own text writes ×1.5
    };
    for (const Case& c : cases) {
        manager->dontResetAttention = c.keepsAttention;
        manager->attentionMultipler = c.factor;
        manager->chanceForSucess = c.chance;
        // The added line break ends the last line too, so "×2\n" matches a whole factor and not
        // the start of "×2.5".
        const std::string text = manager->StakeText(3000, c.rank) + "\n";
        // Amounts begin with a digit, so a leading U marks a key, which is translated before the
        // comparison.
        const std::string lost = c.lost[0] == 'U' ? GameManagear::TranslateText(c.lost) : c.lost;
        // Matching from the closing tag pins the start of the amount: 13.00K would not pass for
        // 3.00K.
        EXPECT_NE(text.find("</b> " + lost), std::string::npos) << text;
        EXPECT_NE(text.find(" " + std::to_string(c.chance) + "%"), std::string::npos) << text;
        EXPECT_NE(text.find(c.pays), std::string::npos) << text;
    }
}
