/*
 * Follows a bird from its spawn to its removal in a running scene. A bird is spawned from a
 * template, the driver advances time or presses it, and its position, the joke panel and the
 * record are compared. An open panel holds back both flight and presses, so the tests open and
 * close otherPanel to stop and release the bird.
 */
#include "events/Bird.h"
#include "events/VisitorFixture.h"

using namespace platform;

namespace {

using BirdTest = VisitorFixture;

TEST_F(BirdTest, FliesSevenUnitsASecondAlongItsOwnLeftAndStandsStillWhileAPanelIsOpen) {
    Start();
    GameObject& bird = Spawn(templates.bird, {11.8f, 2.57f, 0});
    Bird* component = bird.GetComponent<Bird>();
    driver->Advance(1.0);
    // The tolerance of 0.15 equals about 0.02 seconds of flight at 7 units a second, leaving room
    // for the size of a step.
    EXPECT_NEAR(bird.transform.position.x, 11.8f - 7, 0.15f);
    EXPECT_FLOAT_EQ(bird.transform.position.y, 2.57f);
    EXPECT_TRUE(component->destroyRuning);

    otherPanel->SetActive(true);
    const Vec3 stopped = bird.transform.position;
    driver->Advance(2.0);
    EXPECT_EQ(bird.transform.position, stopped);
    otherPanel->SetActive(false);
    driver->Advance(0.5);
    // Half a second at 7 units a second is 3.5, counted from where the bird stopped: the two
    // seconds behind the panel are not made up.
    EXPECT_NEAR(bird.transform.position.x, stopped.x - 3.5f, 0.15f);

    // Turned half a circle, its own left is the screen's right.
    GameObject& turned = Spawn(templates.bird, {0, 0, 0});
    turned.transform.rotation = 180;
    driver->Advance(1.0);
    EXPECT_NEAR(turned.transform.position.x, 7, 0.15f);
    // Needs a small tolerance, as the sine of half a turn is not exactly zero in floating point.
    EXPECT_NEAR(turned.transform.position.y, 0, 1e-3f);
}

TEST_F(BirdTest, TheWaitStartsOnTheFirstMovingStepNotWhileAPanelHoldsIt) {
    Start();
    // Opened before the bird is spawned, so that it never gets a free step and destroyRuning must
    // stay false.
    otherPanel->SetActive(true);
    GameObject& bird = Spawn(templates.bird, {5, 0, 0});
    driver->Advance(1.0);
    EXPECT_FALSE(bird.GetComponent<Bird>()->destroyRuning);
    EXPECT_FLOAT_EQ(bird.transform.position.x, 5);
}

TEST_F(BirdTest, APressTellsTheNextJokeStampsTheDayAndTheBirdIsGone) {
    PlayerStatsInstance saved = Record();
    saved.birdJoke = 3;
    saved.sfxVolume = 0.4f;
    Start(saved);
    Spawn(templates.bird, {2, 1, 0});
    ASSERT_TRUE(driver->Press("Bird"));
    EXPECT_TRUE(informationPanel->activeInHierarchy());
    EXPECT_EQ(information->text, "joke 3");
    // The joke told is the one numbered by the counter before the press; the counter then moves
    // from 3 to 4.
    EXPECT_EQ(record().birdJoke, 4);
    EXPECT_EQ(record().actualBirdDay, 1);  // the 1st of the month, local time
    ASSERT_FALSE(played().empty());
    EXPECT_EQ(played().back().clip, "bird");
    EXPECT_FLOAT_EQ(played().back().volume, 0.4f);
    EXPECT_TRUE(Present("BirdFeathers"));
    EXPECT_EQ(driver->FindActive("BirdFeathers")->transform.position.x, 2);
    // A bird pays nothing: attention stays at its saved value.
    EXPECT_EQ(record().actualAttention, saved.actualAttention + 0);
    driver->RunFrames(1);
    EXPECT_FALSE(Present("Bird"));
}

TEST_F(BirdTest, APressWhileAPanelIsOpenDoesNothing) {
    Start();
    ExpectPressIgnoredWhileAPanelIsOpen(templates.bird, "Bird");
}

TEST_F(BirdTest, TheFirstJokeIsNumberZeroAndOneBirdCountsOnce) {
    Start();
    Spawn(templates.bird, {2, 1, 0});
    GameObject* bird = driver->FindActive("Bird");
    // Two presses reach it in the same frame: the first opens the joke, so the second is held back.
    for (auto& c : bird->components()) c->OnPress();
    // OnPress is called on the components directly, without a frame in between. A second joke
    // would show "joke 1" and leave the counter at 2.
    for (auto& c : bird->components()) c->OnPress();
    EXPECT_EQ(information->text, "joke 0");
    EXPECT_EQ(record().birdJoke, 1);
}

TEST_F(BirdTest, AnUnpressedBirdIsRemovedByItsTimedRemoval) {
    Start();
    ExpectRemovedAfter(templates.bird, "Bird", 120);
}

}  // namespace
