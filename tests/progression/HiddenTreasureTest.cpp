/*
 * Presses a world object through the driver and checks what the information panel shows, how far
 * the saved story progress has moved and how much cash the record holds. Start stores a scene
 * set-up in extra and then launches, so maxProgress, destroyedWhenFound and secretId must be set
 * before it. Two counts are at work: the presses of the present launch, which begin at zero each
 * time, and the progress kept in the record, which survives a relaunch.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "progression/CollectiblesFixture.h"
#include "progression/HiddenTreasure.h"
#include "shell/Messages.h"

using namespace platform;

namespace {

// Treasure 2 as a world object named "Treasure" (pressed through its OnPress, as a finger would) with
// story lines "line 0" to "line 4" and 250 cash.
struct HiddenTreasureTest : CollectiblesFixture {
    int32_t maxProgress = 3;
    bool destroyedWhenFound = false;
    int32_t secretId = 2;
    HiddenTreasure* treasure = nullptr;

    void Start() {
        extra = [this](Engine&, GameObject&, GameObject& world) {
            GameObject& spot = world.AddChild("Treasure");
            spot.AddComponent<SpriteRenderer>().picture = "treasure2";
            spot.AddComponent<Collider2D>().radius = 0.5f;
            treasure = &spot.AddComponent<HiddenTreasure>();
            treasure->secretId = secretId;
            treasure->maxProgress = maxProgress;
            treasure->givedCash = 250;
            treasure->destroyedWhenFound = destroyedWhenFound;
        };
        StartGame();
    }
    // The pointer belongs to the scene of the ending launch, so it is cleared first; the set-up
    // stored by Start assigns it again when it runs.
    void Relaunch() {
        treasure = nullptr;
        CollectiblesFixture::Relaunch();
    }

    // One press with the information panel closed first, as the player closes it between presses.
    // Returns the message shown, or "" when the panel stayed closed.
    std::string Press() {
        // Presses made while the panel is shown are not counted, so without this the second line
        // would never come.
        CloseInformation();
        if (!driver->Press("Treasure")) return "(no treasure)";
        driver->RunFrames(1);
        return informationShown() ? information->text : "";
    }
    // Reads slot 2 whatever secretId says, so it tells nothing about a test that uses another id.
    int32_t progress() { return record().secretUnlock[2]; }
};

// Follows the story line on a paying press; the amount must match the givedCash of 250 set in
// Start.
const std::string kPaid = "\n<color='lime'><b>+</b></color> <color='orange'>$250.00 cash</color>";

}  // namespace

TEST_F(HiddenTreasureTest, TellsOneLinePerPressFromTheFifthAndPaysOnTheLastTwoSteps) {
    Start();
    struct Step {
        std::string shown;
        int32_t progress;
        double cash;
    };
    // With maxProgress 3, progress 1 and 2 only tell. Reaching 3 pays 250, the step to 4 pays
    // again for 500 in all, and from then on a press changes nothing.
    const Step steps[] = {
        {"", 0, 0},
        {"", 0, 0},
        {"", 0, 0},
        {"", 0, 0},  // presses 1 to 4: nothing yet
        {"line 0", 1, 0},
        {"line 1", 2, 0},            // telling
        {"line 2" + kPaid, 3, 250},  // found
        {"line 3" + kPaid, 4, 500},  // paid once more
        {"", 4, 500},
        {"", 4, 500},  // exhausted
    };
    int press = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++press);
        EXPECT_EQ(Press(), step.shown);
        EXPECT_EQ(progress(), step.progress);
        EXPECT_EQ(record().actualCash, step.cash);
    }
    EXPECT_NE(driver->FindActive("Treasure"), nullptr);
}

TEST_F(HiddenTreasureTest, PressesWhileTheInformationPanelIsShownAreNotCounted) {
    Start();
    Messages::Show("something else");
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(driver->Press("Treasure"));
    EXPECT_EQ(treasure->touchedForTests(), 0);
    EXPECT_EQ(information->text, "something else");

    for (int i = 0; i < 4; ++i) EXPECT_EQ(Press(), "");
    EXPECT_EQ(Press(), "line 0");
    // Goes through the driver directly, because the fixture's Press would close the panel and make
    // the press count.
    ASSERT_TRUE(driver->Press("Treasure"));  // the line is still shown
    ASSERT_TRUE(driver->Press("Treasure"));
    EXPECT_EQ(progress(), 1);
    EXPECT_EQ(information->text, "line 0");
    EXPECT_EQ(Press(), "line 1");
}

TEST_F(HiddenTreasureTest, EveryLaunchNeedsFivePressesAgainAndTheStoryGoesOnFromTheSave) {
    Start();
    for (int i = 0; i < 5; ++i) Press();
    EXPECT_EQ(progress(), 1);
    Relaunch();
    EXPECT_EQ(progress(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Press(), "") << i;
    EXPECT_EQ(Press(), "line 1");
}

TEST_F(HiddenTreasureTest, TreasureRemovedWhenFoundComesBackAtTheNextLaunchToPayItsLastLine) {
    destroyedWhenFound = true;
    Start();
    for (int i = 0; i < 6; ++i) Press();
    EXPECT_EQ(Press(), "line 2" + kPaid);
    EXPECT_EQ(driver->FindActive("Treasure"), nullptr);
    EXPECT_EQ(record().actualCash, 250);

    Relaunch();
    ASSERT_NE(driver->FindActive("Treasure"), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Press(), "");
    EXPECT_EQ(Press(), "line 3" + kPaid);
    EXPECT_EQ(record().actualCash, 500);
    EXPECT_EQ(driver->FindActive("Treasure"), nullptr);

    // Progress is now 4, one past maxProgress: nothing is told or paid, and with no payment the
    // object is not removed either.
    Relaunch();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Press(), "") << i;
    EXPECT_EQ(record().actualCash, 500);
    EXPECT_NE(driver->FindActive("Treasure"), nullptr);
}

TEST_F(HiddenTreasureTest, WithNoStoryToTellTheFifthPressPaysAtOnce) {
    // The first step already takes progress to 1, which is maxProgress + 1, so there is one
    // payment here instead of two.
    maxProgress = 0;
    Start();
    for (int i = 0; i < 4; ++i) Press();
    EXPECT_EQ(Press(), "line 0" + kPaid);
    EXPECT_EQ(progress(), 1);
    EXPECT_EQ(record().actualCash, 250);
    EXPECT_EQ(Press(), "");
    EXPECT_EQ(record().actualCash, 250);
}

TEST_F(HiddenTreasureTest, SecretIdOutsideTheRecordIsIgnored) {
    // The nearest ids below and above the slots of the record.
    for (int32_t id : {-1, HiddenTreasure::kTreasureSlots}) {
        SCOPED_TRACE(id);
        secretId = id;
        Start();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(Press(), "");
        EXPECT_EQ(record().actualCash, 0);
        // Ends this launch so that the next id starts with a new one.
        driver.reset();
    }
}
