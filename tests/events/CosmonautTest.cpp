/*
 * Checks how the cosmonaut moves, answers a press and leaves the scene, using the spawning and
 * pressing helpers of the shared visitor fixture.
 */
#include "events/Cosmonaut.h"
#include "events/VisitorFixture.h"

using namespace platform;

namespace {

using CosmonautTest = VisitorFixture;

// Two seconds move it 14 units left and 1 down, which is 7 and 0.5 units per second.
TEST_F(CosmonautTest, DriftsLeftAndSlowlyDownWhileNoPanelIsOpen) {
    Start();
    GameObject& cosmonaut = Spawn(templates.cosmonaut, {10.45f, 3.0f, 0});
    driver->Advance(2.0);
    EXPECT_NEAR(cosmonaut.transform.position.x, 10.45f - 14, 0.2f);
    EXPECT_NEAR(cosmonaut.transform.position.y, 3.0f - 1, 0.02f);
    EXPECT_TRUE(cosmonaut.GetComponent<Cosmonaut>()->destroyRuning);

    // An open panel freezes the drift: after another second the position must be exactly the same.
    informationPanel->SetActive(true);
    const Vec3 stopped = cosmonaut.transform.position;
    driver->Advance(1.0);
    EXPECT_EQ(cosmonaut.transform.position, stopped);
}

TEST_F(CosmonautTest, APressShowsItsLineAndChangesNothingElse) {
    Start();
    Spawn(templates.cosmonaut, {1, 1, 0});
    // The whole record is compared, so a press that paid or stored anything would show up here.
    const PlayerStatsInstance before = record();
    const size_t sounds = played().size();
    ASSERT_TRUE(driver->Press("Cosmonaut"));
    EXPECT_TRUE(informationPanel->activeInHierarchy());
    EXPECT_EQ(information->text, "Hello from orbit");
    EXPECT_EQ(record(), before);
    EXPECT_EQ(played().size(), sounds);
    driver->RunFrames(1);
    EXPECT_FALSE(Present("Cosmonaut"));
}

TEST_F(CosmonautTest, APressWhileAPanelIsOpenDoesNothingAndUnpressedItGoesAfterItsTime) {
    Start();
    ExpectPressIgnoredWhileAPanelIsOpen(templates.cosmonaut, "Cosmonaut");
    driver.reset();
    Start();
    ExpectRemovedAfter(templates.cosmonaut, "Cosmonaut", 120);
}

}  // namespace
