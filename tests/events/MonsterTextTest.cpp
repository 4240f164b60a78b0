/*
 * Checks creatures that carry a message: a press shows the text and removes the creature, and an
 * unpressed one leaves after its own time. The visitor fixture supplies the templates and the
 * shared checks.
 */
#include "events/MonsterText.h"
#include "events/VisitorFixture.h"

using namespace platform;

namespace {

using MonsterTextTest = VisitorFixture;

TEST_F(MonsterTextTest, AnUnpressedMessageGoesAfterItsTime) {
    Start();
    ExpectRemovedAfter(templates.orange, "Orange", 3);
    // Leaving by time is silent; the message belongs to a press.
    EXPECT_FALSE(informationPanel->activeInHierarchy());
}

TEST_F(MonsterTextTest, APressShowsItsTextAndRemovesItAtOnce) {
    Start();
    Spawn(templates.orange, {-0.14f, 0.17f, 0});
    // One second is well short of the orange's three, so its disappearance below comes from the
    // press and not from the timer.
    driver->Advance(1);
    ASSERT_TRUE(driver->Press("Orange"));
    EXPECT_TRUE(informationPanel->activeInHierarchy());
    EXPECT_EQ(information->text, "I am an orange");
    driver->RunFrames(1);
    EXPECT_FALSE(Present("Orange"));
}

TEST_F(MonsterTextTest, APressWhileAPanelIsOpenDoesNothing) {
    Start();
    ExpectPressIgnoredWhileAPanelIsOpen(templates.orange, "Orange");
}

// Compares what each template sets on the component, without waiting for the times to run out. A
// template with a wrong key or time is named by its row.
TEST_F(MonsterTextTest, EveryCreatureCarriesItsOwnMessage) {
    Start();
    struct Case {
        const Template& recipe;
        const char* name;
        const char* key;
        float seconds;
    };
    const Case cases[] = {
        {templates.skeleton, "Skeleton", "MonsterSkeleton", 40},
        {templates.troll, "Troll", "MonsterTroll", 40},
        {templates.orange, "Orange", "MonsterOrange", 3},
        {templates.satan, "Satan", "MonsterSatan", 60},
        {templates.onion, "Onion", "MonsterOnion", 60},
        {templates.donut, "Donut", "MonsterDonut", 60},
    };
    for (const Case& c : cases) {
        GameObject& o = Spawn(c.recipe, {0, 0, 0});
        EXPECT_EQ(o.name, c.name);
        MonsterText* message = o.GetComponent<MonsterText>();
        // Stops the test here on a missing component, since the next lines read through the
        // pointer.
        ASSERT_NE(message, nullptr) << c.name;
        EXPECT_EQ(message->key, c.key);
        EXPECT_EQ(message->destroyTime, c.seconds);
    }
}

}  // namespace
