/*
 * Checks that hidden treasures can be found and are complete, and that bad content is reported by
 * field. Two tests walk the treasures of the real scene: one taps each at its computed screen
 * position until it tells its story, the other compares its data with the pictures and language
 * tables. The last test feeds small JSON texts to TreasuresSetup alone. A treasure lives either in
 * the world, where a collider takes the tap, or in a panel, where it is a button, and the tests
 * treat the two apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "platform/Button.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "progression/HiddenTreasure.h"
#include "scene/CollectionSceneFixture.h"
#include "scene/TreasuresSetup.h"

using namespace platform;

namespace {

using TreasuresSetupTest = CollectionSceneFixture;

// The panel a treasure hides in, or null for one in the world.
GameObject* PanelOf(GameObject& object) {
    // The walk starts at the parent, so the object's own tag is not considered, and the nearest
    // tagged ancestor wins when panels are nested.
    for (GameObject* o = object.parent(); o; o = o->parent()) {
        if (o->tag == "panel") return o;
    }
    return nullptr;
}

}  // namespace

TEST_F(TreasuresSetupTest, EveryShippedTreasureIsInViewTakesTheTapsAndTellsItsFirstLine) {
    Start();
    const auto treasures = driver->scene().FindComponents<HiddenTreasure>();
    ASSERT_EQ(treasures.size(), 8u);
    for (HiddenTreasure* treasure : treasures) {
        GameObject& spot = treasure->gameObject();
        SCOPED_TRACE(spot.name);
        GameObject* panel = PanelOf(spot);
        // A treasure in a closed panel cannot be tapped, so its panel is opened first.
        if (panel) panel->SetActive(true);
        driver->RunFrames(60);  // the opening animation has ended

        Vec2 point;
        // Taps are given in canvas pixels. A panel treasure has a canvas rectangle already, while
        // a world position must be scaled by the pixels per unit.
        if (panel) {
            Scene::Rect r = Scene::CanvasRect(spot);
            point = {r.x, r.y};
        } else {
            ASSERT_NE(spot.GetComponent<Collider2D>(), nullptr);
            point = {spot.WorldPosition().x * kCanvasPixelsPerUnit,
                     spot.WorldPosition().y * kCanvasPixelsPerUnit};
        }
        // Canvas coordinates start at the centre, so a visible point lies within half the width
        // and half the height on either side.
        EXPECT_LT(std::fabs(point.x), kCanvasWidth / 2);
        EXPECT_LT(std::fabs(point.y), kCanvasHeight / 2);

        for (int press = 1; press <= HiddenTreasure::kPressesToWake; ++press) {
            // A message left from an earlier press could cover the spot and take the tap, so it is
            // closed before each one.
            CloseInformation();
            GameObject* hit = driver->Tap(point);
            // Comparing the hit object proves that nothing lies over the treasure. The assertion
            // stops at the first wrong hit, since later presses would not reach it either.
            ASSERT_EQ(hit, &spot) << "press " << press << " hit " << (hit ? hit->name : "nothing");
            driver->RunFrames(1);
        }
        EXPECT_TRUE(InformationShown());
        EXPECT_EQ(Information(),
                  GameManagear::TranslateText(HiddenTreasure::StoryKey(treasure->secretId, 0)));
        // The first story line, index 0, has been told, so the stored progress for this treasure
        // is now 1.
        EXPECT_EQ(PlayerStats::Instance->secretUnlock[treasure->secretId], 1);
        CloseInformation();
        // The panel is closed again so that it does not cover the next treasure.
        if (panel) panel->SetActive(false);
    }
}

TEST_F(TreasuresSetupTest, ShippedTreasuresHaveEveryStoryLineInBothLanguagesAndTheirPicture) {
    Start();
    Localization& localization = driver->engine().localization();
    const auto art = GameScene::DefaultContentFolder() / "art";
    // A set keeps one copy of each id, so two treasures sharing an id would leave fewer than eight
    // entries at the end.
    std::set<int32_t> ids;
    for (const HiddenTreasure* treasure : driver->scene().FindComponents<HiddenTreasure>()) {
        SCOPED_TRACE(treasure->gameObject().name);
        ids.insert(treasure->secretId);
        EXPECT_TRUE(
            std::filesystem::exists(art / ("treasure" + std::to_string(treasure->secretId) + ".svg")));
        EXPECT_GT(treasure->givedCash, 0);
        for (const std::string code : {"en", "pl"}) {
            auto keys = localization.Keys(code);
            // The keys are looked up in each language's own table, so the test needs no language
            // switch and does not depend on how a missing text is displayed.
            std::set<std::string> table(keys.begin(), keys.end());
            EXPECT_TRUE(table.count("Cash")) << code;
            for (int32_t k = 0; k <= treasure->maxProgress; ++k) {
                EXPECT_TRUE(table.count(HiddenTreasure::StoryKey(treasure->secretId, k)))
                    << code << " line " << k;
            }
        }
    }
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_TRUE(ids.count(0)) << "treasure 0 is the one the HiddenBase achievement reads";
}

TEST(TreasuresSetupContent, SpotsAreMadeWhereContentSaysAndProblemsNameTheField) {
    // A valid treasure shared by several cases, so that only the place, or the repeated secretId,
    // can be at fault in them.
    const std::string values = R"("HiddenTreasure": {"secretId": 3, "maxProgress": 2, "givedCash": 40,
                                                      "destroyedWhenFound": true})";
    struct Case {
        const char* name;
        std::string json;
        std::string where, what;  // empty where: no problem at all
    };
    // The first case also covers the lowest accepted values: Treasure1 has maxProgress 0 and
    // givedCash 0. When two treasures share a story, the second one is named.
    const Case cases[] = {
        {"one in the world and one in a panel",
         R"({"Treasure0": {)" + values +
             R"(, "TreasurePlace": {"parent": "World", "x": 1.5, "y": -2, "size": 0.5}},
             "Treasure1": {"HiddenTreasure": {"secretId": 4, "maxProgress": 0, "givedCash": 0,
                           "destroyedWhenFound": false},
                           "TreasurePlace": {"parent": "Attic", "x": 100, "y": 50, "size": 64}}})",
         "", ""},
        {"a panel that does not exist",
         R"({"Treasure0": {)" + values +
             R"(, "TreasurePlace": {"parent": "Cellar", "x": 0, "y": 0, "size": 64}}})",
         "Treasure0.TreasurePlace.parent", "no panel named Cellar"},
        {"no size",
         R"({"Treasure0": {)" + values +
             R"(, "TreasurePlace": {"parent": "World", "x": 0, "y": 0, "size": 0}}})",
         "Treasure0.TreasurePlace.size", "above 0"},
        {"no place", R"({"Treasure0": {)" + values + "}}", "Treasure0.TreasurePlace", "missing component"},
        {"negative cash",
         R"({"Treasure0": {"HiddenTreasure": {"secretId": 0, "maxProgress": 2, "givedCash": -5, "destroyedWhenFound": false},
             "TreasurePlace": {"parent": "World", "x": 0, "y": 0, "size": 1}}})",
         "Treasure0.HiddenTreasure.givedCash", "below"},
        {"a story outside the record",
         R"({"Treasure0": {"HiddenTreasure": {"secretId": 35, "maxProgress": 2, "givedCash": 5, "destroyedWhenFound": false},
             "TreasurePlace": {"parent": "World", "x": 0, "y": 0, "size": 1}}})",
         "Treasure0.HiddenTreasure.secretId", "outside 0..34"},
        {"two treasures with one story",
         R"({"Treasure0": {)" + values +
             R"(, "TreasurePlace": {"parent": "World", "x": 0, "y": 0, "size": 1}},
             "Treasure1": {)" +
             values + R"(, "TreasurePlace": {"parent": "World", "x": 2, "y": 0, "size": 1}}})",
         "Treasure1.HiddenTreasure.secretId", "already used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentOnly scene(c.json);
        // The JSON itself must load without problems, so whatever is reported later comes from the
        // setup.
        ASSERT_TRUE(scene.content.problems().empty()) << scene.AllProblems();
        GameObject& attic = scene.canvas.AddChild("Attic");
        // Attic is registered under its name so that a treasure can use it as parent. Cellar is
        // not, which is what its case relies on.
        scene.context.objects["Attic"] = &attic;
        TreasuresSetup::Build(scene.context);
        if (!c.where.empty()) {
            EXPECT_TRUE(scene.Reports(c.where, c.what)) << scene.AllProblems();
            // The checks below describe the two treasures of the valid case, so a faulty case ends
            // here.
            continue;
        }
        EXPECT_TRUE(scene.content.problems().empty()) << scene.AllProblems();
        GameObject* world = scene.world.Find("Treasure0");
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->transform.position, (Vec3{1.5f, -2, 0}));
        // The picture follows the secretId, 3, and not the number in the object name Treasure0.
        EXPECT_EQ(world->GetComponent<SpriteRenderer>()->picture, "treasure3");
        EXPECT_NE(world->GetComponent<Collider2D>(), nullptr);
        const HiddenTreasure* inWorld = world->GetComponent<HiddenTreasure>();
        ASSERT_NE(inWorld, nullptr);
        EXPECT_EQ(inWorld->secretId, 3);
        EXPECT_EQ(inWorld->maxProgress, 2);
        EXPECT_EQ(inWorld->givedCash, 40);
        EXPECT_TRUE(inWorld->destroyedWhenFound);
        GameObject* inPanel = attic.Find("Treasure1");
        ASSERT_NE(inPanel, nullptr);
        // The single size value in the content applies to both sides, so 64 becomes 64 by 64.
        EXPECT_EQ(inPanel->transform.size, (Vec2{64, 64}));
        EXPECT_NE(inPanel->GetComponent<Button>(), nullptr);
        EXPECT_EQ(inPanel->GetComponent<HiddenTreasure>()->secretId, 4);
    }
}
