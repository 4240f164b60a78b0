/*
 * Checks the visitors that come to the phone: when they appear, where they settle, whether they
 * can be pressed and whether their content is validated. Most of it runs in the real scene over a
 * saved record, with visitors arriving through Unlocks or created from its templates. Taps are
 * aimed by scaling world positions to canvas pixels, and the object hit shows what lies on top.
 * Messages are closed between taps because an open one could take the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/ClickGainHandle.h"
#include "events/Bird.h"
#include "events/PlusDrop.h"
#include "platform/Collider2D.h"
#include "progression/Unlocks.h"
#include "scene/ContentReader.h"
#include "scene/SavedSceneFixture.h"
#include "scene/VisitorsSetup.h"

using namespace platform;

namespace {

using VisitorsSetupTest = SavedSceneFixture;

TEST_F(VisitorsSetupTest, TheMorningBirdComesFromUnlocksAndTellsTheFirstJoke) {
    // The fixture's default start is 13:00 UTC. This test needs the morning, when the bird is let
    // in.
    Start(1767252600 /* 2026-01-01 07:30 UTC */);
    CloseMessages();
    ASSERT_NE(driver->FindActive("Bird"), nullptr);
    EXPECT_EQ(driver->FindActive("Bird")->transform.position.z, VisitorsSetup::kDepth);
    ASSERT_TRUE(driver->Press("Bird"));
    EXPECT_EQ(TextOf("InformationPanelText"), GameManagear::TranslateText("BirdJoke0"));
    EXPECT_FALSE(TextOf("InformationPanelText").empty());
    // The stored joke number moves from 0 to 1, so the joke just told is not the one next in line.
    EXPECT_EQ(record().birdJoke, 1);
}

TEST_F(VisitorsSetupTest, VisitorsThatArriveOnThePhoneSitBesideItAndTapsOnThePhoneStillCount) {
    Start();
    CloseMessages();
    Unlocks* unlocks = Unlocks::Instance;
    ASSERT_NE(unlocks, nullptr);
    GameObject* phone = driver->FindActive("ClickObject");
    ASSERT_NE(phone, nullptr);
    const Vec3 centre = phone->WorldPosition();
    // Where the creatures and the troll arrive: over the phone.
    for (const Template* t : {&unlocks->troll, &unlocks->orange, &unlocks->satan, &unlocks->onion,
                              &unlocks->donut, &unlocks->skieletion}) {
        GameObject& visitor = driver->scene().Instantiate(*t, {-0.14f, 0.17f, VisitorsSetup::kDepth});
        // The frame lets the visitor move aside from its arrival point, so its position is read
        // only afterwards.
        driver->RunFrames(1);
        const float px = kCanvasPixelsPerUnit;
        EXPECT_EQ(driver->Tap({centre.x * px, centre.y * px}), phone) << visitor.name;
        // A second tap 1.8 units above the centre makes sure that the upper part of the phone is
        // free as well, not just its middle.
        EXPECT_EQ(driver->Tap({centre.x * px, (centre.y + 1.8f) * px}), phone) << visitor.name;
        const Vec3 at = visitor.WorldPosition();
        // The arrival point is slightly left of the origin, at x -0.14, and the visitor is
        // expected to settle on the left of the phone.
        EXPECT_LT(at.x, centre.x) << visitor.name << " leans the way it arrived";
        EXPECT_EQ(driver->Tap({at.x * px, at.y * px}), &visitor) << visitor.name << " can still be pressed";
        CloseMessages();  // the press may have removed the visitor: it is not touched again
    }
}

TEST_F(VisitorsSetupTest, CreaturesThatArriveTogetherSitApartOnTheScreenAndEachCanBePressed) {
    // Rich enough for all four one-off creatures, who all arrive at the one spot beside the phone.
    save.actualCash = 20000;
    // Both amounts must be in the record before Start writes it, so that the creatures arrive
    // during the first frames.
    save.actualAttention = 2e8;
    Start();
    CloseMessages();
    const float px = kCanvasPixelsPerUnit;
    std::vector<GameObject*> creatures;
    for (const char* name : {"Orange", "Satan", "Onion", "Donut"}) {
        GameObject* creature = driver->FindActive(name);
        ASSERT_NE(creature, nullptr) << name;
        creatures.push_back(creature);
    }
    // The phone joins the list so that the creatures are also checked against it. It is removed
    // again before the taps, which concern the creatures only.
    creatures.push_back(driver->FindActive("ClickObject"));
    ASSERT_NE(creatures.back(), nullptr);
    for (size_t i = 0; i < creatures.size(); ++i) {
        const Vec3 a = creatures[i]->WorldPosition();
        const float ra = creatures[i]->GetComponent<Collider2D>()->radius;
        // The whole circle must fit, not just its centre: distance from the middle plus radius
        // stays within 640 pixels, converted to world units.
        EXPECT_LE(std::abs(a.x) + ra, 640 / px) << creatures[i]->name << " is off the screen";
        // Starting at i + 1 compares each pair once, which makes 10 pairs for the four creatures
        // and the phone.
        for (size_t j = i + 1; j < creatures.size(); ++j) {
            const Vec3 b = creatures[j]->WorldPosition();
            // Two circles do not overlap when their centres are at least the sum of the radii
            // apart: radii 1 and 1.5 need 2.5.
            const float apart = ra + creatures[j]->GetComponent<Collider2D>()->radius;
            EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), apart)
                << creatures[i]->name << " sits over " << creatures[j]->name;
        }
    }
    creatures.pop_back();
    for (GameObject* creature : creatures) {
        const Vec3 at = creature->WorldPosition();
        // The name is copied before the tap, because the press may remove the creature and the
        // failure message still needs it.
        const std::string name = creature->name;
        EXPECT_EQ(driver->Tap({at.x * px, at.y * px}), creature) << name << " is hidden";
        CloseMessages();
    }
}

TEST_F(VisitorsSetupTest, EveryVisitorTemplateIsInPlaceAndTheClicksDropPluses) {
    Start();
    Unlocks* unlocks = Unlocks::Instance;
    ASSERT_NE(unlocks, nullptr);
    for (const Template* t : {&unlocks->bird, &unlocks->cosmonaut, &unlocks->skieletion, &unlocks->troll,
                              &unlocks->orange, &unlocks->satan, &unlocks->onion, &unlocks->donut}) {
        EXPECT_TRUE(static_cast<bool>(*t));
    }
    ClickGainHandle* click = driver->scene().FindComponents<ClickGainHandle>().at(0);
    // The click handler's template is instantiated directly, which shows that it carries a
    // PlusDrop without waiting for a click to make one.
    GameObject& drop = driver->scene().Instantiate(click->plusDrop, {0, 9.66f, 0});
    EXPECT_NE(drop.GetComponent<PlusDrop>(), nullptr);
}

TEST(VisitorsSetupContent, BadVisitorValuesAreNamed) {
    ContentReader content;
    // The text is well-formed JSON, so loading succeeds. The bad values are reported only when
    // VisitorsSetup reads them.
    ASSERT_TRUE(content.LoadText(R"({
        "Bird": {"Bird": {"click": "bird"}, "DestroyObject": {"destroyTime": 0}},
        "Cosmonaut": {"DestroyObject": {"destroyTime": 60}},
        "Skeleton": {"MonsterText": {"destroyTime": 40, "key": ""}},
        "Troll": {"MonsterText": {"destroyTime": 40, "key": "MonsterTroll"}},
        "Orange": {"MonsterText": {"destroyTime": "soon", "key": "MonsterOrange"}},
        "Satan": {"MonsterText": {"destroyTime": 60, "key": "MonsterSatan"}},
        "Onion": {"MonsterText": {"destroyTime": 60, "key": "MonsterOnion"}},
        "Donut": {"MonsterText": {"destroyTime": 60, "key": "MonsterDonut"}},
        "PlusDrop": {"PlusDrop": {"pick": "pop"}, "DestroyObject": {"destroyTime": 12}}
    })",
                                 "scene.json"));
    VisitorsSetup::Read(content);
    std::string all;
    for (const auto& p : content.problems()) all += p + "\n";
    // Among the faults are a destroyTime of 0 for the bird, the word "soon" where Orange needs a
    // number, and a PlusDrop without its spawn field.
    for (const char* named : {"Bird.DestroyObject.destroyTime", "Skeleton.MonsterText.key",
                              "Orange.MonsterText.destroyTime", "PlusDrop.PlusDrop.spawn"}) {
        EXPECT_NE(all.find(std::string("scene.json: ") + named), std::string::npos) << named << "\n" << all;
    }
    // The troll's values are valid, so its name must not turn up in any problem.
    EXPECT_EQ(all.find("Troll"), std::string::npos) << all;
}

}  // namespace
