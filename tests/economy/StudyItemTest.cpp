/*
 * Plays single courses of the study screen in a running game and compares the record, the row's
 * labels and the windows after presses. StartWith puts a builder into extra and starts the game,
 * which leaves item pointing at the new row. Tests then write cash or a level into record(), and
 * where they read labels or the button they run a frame first, because the row catches up with the
 * record in a frame. A course has maxLevel + 1 levels to buy, and the level already reached is the
 * index into its price and boost lists.
 */
#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"
#include "platform/Button.h"
#include "scene/StudyScreen.h"
#include "scene/UiFactory.h"

namespace {

struct StudyItemTest : EconomyFixture {
    StudyItem* item = nullptr;

    // One course on an always-active object, in the row the study screen builds.
    void StartWith(int32_t index, int32_t maxLevel, std::vector<double> prices, std::vector<float> click,
                   std::vector<float> idle) {
        // The capture is by value, so the builder keeps its own copies of the lists, while item is
        // set through this. item is valid only after StartGame has run the builder.
        extra = [=, this](platform::Engine&, platform::GameObject& root) {
            platform::GameObject& row = root.AddChild("Study" + std::to_string(index));
            item = &row.AddComponent<StudyItem>();
            item->itemIndex = index;
            item->maxLevel = maxLevel;
            item->BuyPrice = prices;
            item->givedClickAttentionBoost = click;
            item->givedIdleAttentionBoost = idle;
            StudyScreen::BuildRow(*item, UiFactory::Cue(root, "StudiedCue", "levelup", ""));
        };
        StartGame();
    }
    // The player presses buy (as the button allows it), then closes the story.
    bool Buy() {
        // Click tells whether the press was accepted, which it is not on a disabled button. The
        // frame at the end brings price and interactable up to date, so a caller can check them
        // straight after Buy.
        bool bought = item->buy->Click();
        informationPanel->SetActive(false);
        driver->RunFrames(1);
        return bought;
    }
};

}  // namespace

TEST_F(StudyItemTest, ACourseWithMaxLevelTwoIsBoughtThreeTimesThenShowsMax) {
    StartWith(0, 2, {10, 20, 30}, {0.1f, 0.2f, 0.3f}, {});
    record().actualCash = 100;
    driver->RunFrames(1);
    EXPECT_EQ(item->price->text, "$10.00");
    EXPECT_EQ(item->levelLabel->text, "Level 0/3");
    // Each purchase costs the BuyPrice entry of the level held before it: 100 - 10 = 90, 90 - 20 =
    // 70, 70 - 30 = 40.
    const double cashAfter[] = {90, 70, 40};
    for (int level = 0; level < 3; ++level) {
        EXPECT_TRUE(item->buy->interactable) << level;
        ASSERT_TRUE(Buy()) << level;
        EXPECT_EQ(record().studyProgress[0], level + 1);
        EXPECT_EQ(record().actualCash, cashAfter[level]);
    }
    EXPECT_EQ(item->price->text, "MAX");
    EXPECT_FALSE(item->buy->interactable);
    EXPECT_FALSE(Buy());
    EXPECT_EQ(record().actualCash, 40);

    item->ShowProgress();
    EXPECT_TRUE(gainPanel->activeSelf());
    // The total shown is maxLevel + 1, so a maxLevel of 2 reads 3/3 here.
    EXPECT_EQ(gainText->text,
              "<b>Thumbs</b>\n<size='25'><color='orange'>Course progress</color> \n<color='green'>3</color> "
              "/<color='red'>3</color> "
              "</size>\nBoosts clicks.\nAll learnt");
}

TEST_F(StudyItemTest, DetailsTellWhatTheCourseDoesAndWhatItsNextLevelCostsAndAdds) {
    const std::string progress = "<size='25'><color='orange'>Course progress</color> \n<color='green'>";
    struct Case {
        std::vector<float> click, idle;
        int32_t level;
        std::string text;
    };
    // Level 2 selects the third entries, $30.00, 0.50 and 0.40, and is announced as Last because
    // no level follows it. Level 3 lies past the end of the lists, so the text must not look up a
    // price.
    const Case cases[] = {
        {{0.1f, 0.25f, 0.5f},
         {},
         0,
         "<b>Thumbs</b>\n" + progress +
             "0</color> /<color='red'>3</color> </size>\nBoosts clicks.\n"
             "Next (1): $10.00\n<color='lime'><b>+</b></color> <color='orange'>0.10 to clicks</color>"},
        {{0.1f, 0.25f, 0.5f},
         {0.2f, 0.3f, 0.4f},
         2,
         "<b>Thumbs</b>\n" + progress +
             "2</color> /<color='red'>3</color> </size>\nBoosts clicks.\n"
             "Last (3): $30.00\n<color='lime'><b>+</b></color> <color='orange'>0.50 to clicks</color>\n"
             "<color='lime'><b>+</b></color> <color='orange'>0.40 to idle</color>"},
        // A course that raises no booster (it acts elsewhere): its description says what a level does.
        {{},
         {},
         1,
         "<b>Thumbs</b>\n" + progress +
             "1</color> /<color='red'>3</color> </size>\nBoosts clicks.\nNext (2): $20.00"},
        {{0.1f, 0.25f, 0.5f},
         {},
         3,
         "<b>Thumbs</b>\n" + progress +
             "3</color> /<color='red'>3</color> </size>\nBoosts clicks.\nAll learnt"},
    };
    for (const Case& c : cases) {
        StartWith(0, 2, {10, 20, 30}, c.click, c.idle);
        record().studyProgress[0] = c.level;
        ASSERT_TRUE(driver->Click("StudyDetails0")) << c.level;
        EXPECT_TRUE(gainPanel->activeSelf());
        EXPECT_EQ(gainText->text, c.text) << c.level;
        // Ends this game before the next case starts its own. Until StartWith sets item again it
        // still refers to the old row and must not be used.
        driver.reset();
    }
}

TEST_F(StudyItemTest, ExactlyEnoughCashBuysAndLeavesNothing) {
    StartWith(0, 4, {150, 300, 600, 900, 1200}, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {});
    struct Case {
        double cash;
        bool interactable;
    };
    // One cent short keeps the button off and the exact price turns it on. The affordable case has
    // to stay last, since the purchase below spends the 150 it leaves in the record.
    for (Case c : {Case{149.99, false}, Case{150, true}}) {
        record().actualCash = c.cash;
        driver->RunFrames(1);
        EXPECT_EQ(item->buy->interactable, c.interactable) << c.cash;
    }
    ASSERT_TRUE(Buy());
    EXPECT_EQ(record().actualCash, 0);
    EXPECT_EQ(item->price->text, "$300.00");
}

// The story is picked by course index and the level held before the purchase: course 0 at level 2
// tells story 0.2 while its progress moves on to 3.
TEST_F(StudyItemTest, StoryComesFromTheLevelBeforeAndBoostLinesFollowIt) {
    struct Case {
        int32_t index;
        std::vector<float> click, idle;
        int32_t startLevel;
        std::string text;
        float clickBooster, idleBooster;
    };
    const Case cases[] = {
        {0,
         {0.1f, 0.25f, 0.5f},
         {},
         0,
         "story 0.0\n<color='lime'><b>+</b></color> <color='orange'>0.10 to clicks</color>",
         1.0f + 0.1f,
         1.0f},
        {0,
         {0.1f, 0.25f, 0.5f},
         {},
         2,
         "story 0.2\n<color='lime'><b>+</b></color> <color='orange'>0.50 to clicks</color>",
         1.0f + 0.5f,
         1.0f},
        // Only the idle booster: the story first, then the idle line.
        {3,
         {},
         {0.5f, 0.5f, 0.5f},
         0,
         "story 3.0\n<color='lime'><b>+</b></color> <color='orange'>0.50 to idle</color>",
         1.0f,
         1.5f},
        {4,
         {0.15f, 0.15f, 0.15f},
         {0.3f, 0.3f, 0.3f},
         0,
         "story 4.0\n<color='lime'><b>+</b></color> <color='orange'>0.15 to clicks</color> "
         "<color='lime'><b>+</b></color> <color='orange'>0.30 to idle</color>",
         1.0f + 0.15f,
         1.0f + 0.3f},
    };
    for (const Case& c : cases) {
        StartWith(c.index, 2, {5, 5, 5}, c.click, c.idle);
        record().studyProgress[c.index] = c.startLevel;
        record().actualCash = 5;
        driver->RunFrames(1);
        // Clicks the button directly, because Buy would close the information panel and so hide
        // whether the purchase had opened it.
        ASSERT_TRUE(item->buy->Click());
        EXPECT_FALSE(informationPanel->activeSelf()) << "a notice, with no window to close";
        EXPECT_EQ(notice->text, c.text);
        // The expected boosters are float sums starting from 1, such as 1.0f + 0.15f, so that the
        // exact comparison sees the same rounding as the record.
        EXPECT_EQ(record().clickAttentionBooster, c.clickBooster) << "added in single precision";
        EXPECT_EQ(record().idleAttentionBooster, c.idleBooster);
        EXPECT_EQ(record().studyProgress[c.index], c.startLevel + 1);
        driver.reset();
    }
}

TEST_F(StudyItemTest, ASecondPressInTheSameFrameBuysNothingMore) {
    StartWith(0, 1, {10, 10}, {}, {});
    record().actualCash = 15;
    driver->RunFrames(1);
    ASSERT_TRUE(item->buy->interactable);
    EXPECT_TRUE(item->buy->Click());
    // The result is not checked, as the button may still take the press. The purchase itself has
    // to compare the record again: 5 is left and the next level costs 10.
    item->buy->Click();  // the button still shows the state of the frame before
    EXPECT_EQ(record().actualCash, 5);
    EXPECT_EQ(record().studyProgress[0], 1);

    // At the last level a double press cannot buy past the maximum either.
    record().actualCash = 100;
    driver->RunFrames(1);
    // Cash of 100 would pay for several more levels, so here only the level limit can stop the
    // second press: one purchase, 100 - 10 = 90.
    item->buy->Click();
    item->buy->Click();
    EXPECT_EQ(record().studyProgress[0], 2);
    EXPECT_EQ(record().actualCash, 90);
}
