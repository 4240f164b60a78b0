/*
 * Checks the falling plus sign: its fall, what a press pays, its one-time tip and its removal. The
 * fall depends on the gravity scale of its Rigidbody2D, which an open panel sets to 0 for good. A
 * press pays from the click gain in the record, so tests that need special gains pass a prepared
 * record to Start.
 */
#include "events/PlusDrop.h"
#include "events/VisitorFixture.h"
#include "platform/Rigidbody2D.h"

using namespace platform;

namespace {

using PlusDropTest = VisitorFixture;

TEST_F(PlusDropTest, FallsSlowlyAndOnceAPanelStoppedItNeverFallsAgain) {
    Start();
    GameObject& drop = Spawn(templates.plusDrop, {1, 9.66f, 0});
    Rigidbody2D& body = *drop.GetComponent<Rigidbody2D>();
    driver->RunFrames(1);
    ASSERT_FALSE(played().empty());
    EXPECT_EQ(played().back().clip, "whoosh");
    driver->Advance(1.0);
    EXPECT_FLOAT_EQ(body.gravityScale, 0.2f);
    // Full speed would be about 1.96 and the distance about 0.98; the limits of 1.5 and 0.8 leave
    // room for the frame steps.
    EXPECT_LT(body.velocity.y, -1.5f);  // about 0.2 × 9.81 after a second
    EXPECT_LT(drop.transform.position.y, 9.66f - 0.8f);

    otherPanel->SetActive(true);
    driver->RunFrames(1);
    EXPECT_EQ(body.gravityScale, 0);
    otherPanel->SetActive(false);
    // Taken after the stop: with no gravity the speed must neither grow nor fall to 0.
    const float speed = body.velocity.y;
    driver->Advance(1.0);
    EXPECT_EQ(body.gravityScale, 0);
    EXPECT_FLOAT_EQ(body.velocity.y, speed);  // it floats on with the speed it had
}

TEST_F(PlusDropTest, ATemplateWithoutGravityFloats) {
    Start();
    // Runs the normal recipe first and then overrides its gravity, which shows that the drop keeps
    // the scale of its template instead of forcing 0.2.
    Template floating = [this](GameObject& o) {
        templates.plusDrop(o);
        o.GetComponent<Rigidbody2D>()->gravityScale = 0;
    };
    GameObject& drop = Spawn(floating, {0, 0, 0});
    driver->Advance(1.0);
    EXPECT_EQ(drop.GetComponent<Rigidbody2D>()->gravityScale, 0);
    EXPECT_EQ(drop.transform.position.y, 0);
}

TEST_F(PlusDropTest, APressPays125BoostedClicksWithoutTheNightMultiplier) {
    struct Case {
        double clickGain;
        float booster;
        float night;
    };
    // The second case pays 3 × 1.1 × 125, about 412.5; with its night multiplier of 2 it would be
    // about 825.
    for (Case c : {Case{1, 1, 1}, Case{3, 1.1f, 2}, Case{250.5, 4.4f, 1}}) {
        SCOPED_TRACE(c.clickGain);
        PlayerStatsInstance saved = Record();
        saved.actualAttentionClickGain = c.clickGain;
        saved.clickAttentionBooster = c.booster;
        saved.nightClickMultipler = c.night;
        // Marks the tip as already seen, so that the press does nothing but pay.
        saved.showedPlusTip = true;
        Start(saved);
        Spawn(templates.plusDrop, {0, 0, 0});
        const double before = record().actualAttention;
        ASSERT_TRUE(driver->Press("PlusDrop"));
        EXPECT_EQ(record().actualAttention - before, c.clickGain * static_cast<double>(c.booster) * 125);
        // Ends this game before the next case starts one from its own record.
        driver.reset();
    }
}

TEST_F(PlusDropTest, APanelDoesNotBlockTheDropAndTheTipComesOnlyOnce) {
    PlayerStatsInstance saved = Record();
    saved.sfxVolume = 0.5f;
    Start(saved);
    otherPanel->SetActive(true);
    Spawn(templates.plusDrop, {2, 3, 0});
    ASSERT_TRUE(driver->Press("PlusDrop"));
    EXPECT_DOUBLE_EQ(record().actualAttention, 125);
    EXPECT_TRUE(record().showedPlusTip);
    EXPECT_EQ(information->text, "Catch the plus!");
    EXPECT_EQ(played().back().clip, "pop");
    EXPECT_FLOAT_EQ(played().back().volume, 0.5f);
    ASSERT_TRUE(Present("PlusPick"));
    // The pick effect appears at the height of the caught drop.
    EXPECT_EQ(driver->FindActive("PlusPick")->transform.position.y, 3);
    driver->RunFrames(1);
    EXPECT_FALSE(Present("PlusDrop"));

    // A marker: a second tip would overwrite it. The second catch still pays, taking 125 to 250.
    information->text = "something else";
    Spawn(templates.plusDrop, {0, 0, 0});
    ASSERT_TRUE(driver->Press("PlusDrop"));
    EXPECT_EQ(information->text, "something else");
    EXPECT_DOUBLE_EQ(record().actualAttention, 250);
}

TEST_F(PlusDropTest, TwoPressesInOneFramePayOnce) {
    Start();
    Spawn(templates.plusDrop, {0, 0, 0});
    ASSERT_TRUE(driver->Press("PlusDrop"));
    // The drop is still there until the frame ends, so the second press reaches it but must not
    // pay again.
    ASSERT_TRUE(driver->Press("PlusDrop"));
    EXPECT_DOUBLE_EQ(record().actualAttention, 125);
}

TEST_F(PlusDropTest, AnUncaughtDropIsRemovedAfterItFellAway) {
    Start();
    ExpectRemovedAfter(templates.plusDrop, "PlusDrop", 12);
}

}  // namespace
