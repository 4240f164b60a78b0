/*
 * Checks the collection of faces from three sides: how it behaves on screen, whether the shipped
 * faces are complete, and how faulty face data is reported. The screen tests open the panel, tap
 * tiles and compare the message with the localized text, for a face that is collected and for ones
 * that are not. The quiz face, number 16, ties them together, since it is collected at once in
 * English but has to be earned in Polish. The last test needs no running game: it builds only the
 * faces screen from small pieces of JSON and looks at the problems collected in the content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Strings.h"
#include "platform/Text.h"
#include "progression/LennyFace.h"
#include "scene/CollectionSceneFixture.h"
#include "scene/FacesScreen.h"

using namespace platform;

namespace {

using FacesScreenTest = CollectionSceneFixture;

// The emoticon is on an object under the tile, named after it: "LennyFace16" has
// "LennyFace16Face". An empty text is how a face not yet collected shows itself.
std::string EmoticonOf(GameObject& tile) {
    return tile.Find(tile.name + "Face")->GetComponent<Text>()->text;
}

// Scrolls the grid until the tile's row is at its top, as a player's finger does before tapping it.
void ScrollToTile(GameObject& grid, const GameObject& tile) {
    auto* list = grid.GetComponent<ScrollRect>();
    // Going to the top first makes the next step count from a known place, wherever the grid stood
    // before.
    list->ScrollToTop();
    // Tiles lie at negative heights below the grid's top, and half a tile is taken off to reach
    // the tile's upper edge rather than its middle. With tiles of 100, one at -350 needs a scroll
    // of 350 - 50 = 300.
    list->ScrollBy(-tile.transform.position.y - FacesScreen::kTileSize / 2);
}

}  // namespace

TEST_F(FacesScreenTest, StatisticsControlOpensTheCollectionAboveItAndTilesTellWhatTheyNeed) {
    // These two values serve the last check of this test, where the gain of 7 and the booster of 2
    // have to be told apart.
    save.actualAttenionIdleGain = 7;
    save.idleAttentionBooster = 2;
    StartIn("en");
    ASSERT_TRUE(driver->Click("StatisticsButton"));
    GameObject* control = driver->FindActive("StatisticsShowFaces");
    ASSERT_NE(control, nullptr);
    TapOn(*control);
    ASSERT_NE(driver->FindActive("FacesPanel"), nullptr);
    EXPECT_FALSE(InformationShown());

    // In English the quiz face is collected at the first opening; the others are not.
    GameObject& quizFace = Object("LennyFace16");
    EXPECT_EQ(EmoticonOf(quizFace), GameManagear::Instance->lennyFaces.at(16));
    // A collected face wears the picture named by imageColor, and a locked one the same name with
    // "Locked" added, as "lennyRedLocked" below.
    EXPECT_EQ(quizFace.GetComponent<Image>()->picture, quizFace.GetComponent<LennyFace>()->imageColor);
    EXPECT_EQ(PlayerStats::Instance->lennyUnlock[16], 1);
    GameObject& clickFace = Object("LennyFace0");
    EXPECT_EQ(EmoticonOf(clickFace), "");
    EXPECT_EQ(clickFace.GetComponent<Image>()->picture, "lennyRedLocked");

    // TapOn gives back the object that received the tap, so comparing it with the tile shows that
    // nothing lay over the tile. A face still locked answers with its LennyInformation text, a
    // collected one with LennyUnlockedRequiments.
    EXPECT_EQ(TapOn(Object("LennyFace3")), &Object("LennyFace3"));
    EXPECT_TRUE(InformationShown());
    EXPECT_EQ(Information(), GameManagear::TranslateText("LennyInformation3"));
    CloseInformation();
    ScrollToTile(Object("FacesGrid"), quizFace);
    EXPECT_EQ(TapOn(quizFace), &quizFace);
    EXPECT_EQ(Information(), GameManagear::TranslateText("LennyUnlockedRequiments16"));
    CloseInformation();

    // The last row is reached by scrolling the grid.
    auto* grid = Object("FacesGrid").GetComponent<ScrollRect>();
    EXPECT_GT(grid->maxScroll(), 0);
    // The grid already stands at the quiz face's row, so a step of the whole range covers at least
    // what is left to the end.
    grid->ScrollBy(grid->maxScroll());
    EXPECT_EQ(TapOn(Object("LennyFace23")), &Object("LennyFace23"));
    // Its condition counts the idle gain before the boosters: 7, where the counter shows 14 a second.
    EXPECT_EQ(Information(),
              GameManagear::TranslateText("LennyInformation23") + "\nNow, before boosters: 7.00");
}

TEST_F(FacesScreenTest, InPolishTheQuizFaceWaitsForTenAnswers) {
    StartIn("pl");
    ASSERT_EQ(driver->engine().localization().CurrentCode(), "pl");
    // The panel is switched on directly, as the way through the statistics is not the subject
    // here. The frame after it lets the tiles settle before they are read.
    Object("FacesPanel").SetActive(true);
    driver->RunFrames(1);
    GameObject& quizFace = Object("LennyFace16");
    EXPECT_EQ(EmoticonOf(quizFace), "");
    EXPECT_EQ(PlayerStats::Instance->lennyUnlock[16], 0);
    ScrollToTile(Object("FacesGrid"), quizFace);
    EXPECT_EQ(TapOn(quizFace), &quizFace);
    EXPECT_EQ(Information(), GameManagear::TranslateText("LennyInformation16"));
    // Guards the comparison above, which would also hold if the message and the translation were
    // both empty.
    EXPECT_FALSE(Information().empty());
}

TEST_F(FacesScreenTest, ShippedFacesHaveTheirTextsPicturesAndEmoticonsInBothLanguages) {
    Start();
    Localization& localization = driver->engine().localization();
    const auto faces = driver->scene().FindComponents<LennyFace>();
    ASSERT_EQ(faces.size(), 24u);
    std::set<int32_t> indices;
    const auto art = GameScene::DefaultContentFolder() / "art";
    for (const std::string code : {"en", "pl"}) {
        SCOPED_TRACE(code);
        auto keys = localization.Keys(code);
        // The keys are looked up in this language's own table, so a text present in only one
        // language is noticed.
        std::set<std::string> table(keys.begin(), keys.end());
        ASSERT_TRUE(localization.SetLanguage(code));
        // The emoticons are one comma-separated text, and a face's lennyIndex is its position in
        // it. The list therefore needs as many entries as there are faces.
        auto emoticons = platform::Split(localization.Get("LennyFaces"), ',');
        EXPECT_EQ(emoticons.size(), faces.size());
        for (const LennyFace* face : faces) {
            SCOPED_TRACE(face->gameObject().name);
            indices.insert(face->lennyIndex);
            EXPECT_TRUE(table.count(face->informationKey));
            // A condition on attention per click or per second counts the gain before the boosters, which
            // the counters do not show: its text says so, and no other face's text does.
            const bool countsBaseGain = face->clickAttentionGainUnlock || face->idleAttentionGainUnlock;
            const std::string beforeBoosters = code == "en" ? "before boosters" : "przed mnożnikami";
            EXPECT_EQ(localization.Get(face->informationKey).find(beforeBoosters) != std::string::npos,
                      countsBaseGain)
                << localization.Get(face->informationKey);
            // A face with a special condition also needs a text under its index for when it has
            // been collected, besides the one named by informationKey.
            if (face->otherUnlock) {
                EXPECT_TRUE(table.count("LennyUnlockedRequiments" + std::to_string(face->lennyIndex)));
            }
            // The cast turns a negative index into a huge number, so this one comparison refuses
            // both ends before the index is used.
            ASSERT_LT(static_cast<size_t>(face->lennyIndex), emoticons.size());
            EXPECT_FALSE(emoticons[static_cast<size_t>(face->lennyIndex)].empty());
            EXPECT_TRUE(std::filesystem::exists(art / (face->imageColor + ".svg")));
            EXPECT_TRUE(std::filesystem::exists(art / (face->imageColor + "Locked.svg")));
        }
    }
    // The second language inserts the same indices again, which a set ignores. As many distinct
    // indices as faces means that none is shared, and a highest index of 23 for 24 faces then
    // means that none is skipped.
    EXPECT_EQ(indices.size(), faces.size());
    EXPECT_EQ(*indices.rbegin(), static_cast<int32_t>(faces.size()) - 1);
}

TEST(FacesScreenContent, ProblemsNameTheFaceAndTheField) {
    // The three fields a face needs in every case, without braces, so that each case can add its
    // own condition after them.
    const std::string good =
        R"("lennyIndex": 0, "imageColor": "lennyRed", "informationKey": "LennyInformation0")";
    struct Case {
        const char* name;
        std::string json;
        std::string where, what;  // empty where: no problem at all
    };
    // Most cases spoil a single thing, so the expected place and words point to one cause. The
    // range cases use the first value past the end: 25 for a job in 0..24 and 100 for a face in
    // 0..99. The last case gives no words and names only the field.
    const Case cases[] = {
        {"a face with its condition",
         R"({"LennyFace0": {"LennyFace": {)" + good + R"(, "cashIdleGainUnlock": true, "cashIdle": 1}}})", "",
         ""},
        {"a condition in use without its threshold",
         R"({"LennyFace0": {"LennyFace": {)" + good + R"(, "cashIdleGainUnlock": true}}})",
         "LennyFace0.LennyFace.cashIdle", "missing field"},
        {"no condition in use", R"({"LennyFace0": {"LennyFace": {)" + good + "}}}", "LennyFace0.LennyFace",
         "no unlock condition"},
        {"an unknown special condition",
         R"({"LennyFace0": {"LennyFace": {)" + good + R"(, "otherUnlock": true, "otherIdUnlock": 7}}})",
         "LennyFace0.LennyFace.otherIdUnlock", "unknown special condition 7"},
        {"a job outside the record",
         R"({"LennyFace0": {"LennyFace": {)" + good +
             R"(, "workDoneUnlock": true, "workIndex": 25, "workDone": 2}}})",
         "LennyFace0.LennyFace.workIndex", "outside 0..24"},
        {"a face outside the record",
         R"({"LennyFace0": {"LennyFace": {"lennyIndex": 100, "imageColor": "a", "informationKey": "b",
             "otherUnlock": true, "otherIdUnlock": 1}}})",
         "LennyFace0.LennyFace.lennyIndex", "outside 0..99"},
        {"two faces with one index",
         R"({"LennyFace0": {"LennyFace": {)" + good + R"(, "otherUnlock": true, "otherIdUnlock": 1}},
             "LennyFace1": {"LennyFace": {)" +
             good + R"(, "otherUnlock": true, "otherIdUnlock": 2}}})",
         "LennyFace1.LennyFace.lennyIndex", "already used"},
        {"no picture",
         R"({"LennyFace0": {"LennyFace": {"lennyIndex": 0, "imageColor": "", "informationKey": "b",
             "otherUnlock": true, "otherIdUnlock": 1}}})",
         "LennyFace0.LennyFace.imageColor", "picture"},
        {"a switch that is not true or false",
         R"({"LennyFace0": {"LennyFace": {)" + good + R"(, "idleBoostUnlock": 1, "idleBoost": 2}}})",
         "LennyFace0.LennyFace.idleBoostUnlock", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentOnly scene(c.json);
        // The JSON itself must be read without problems, so whatever is found after Build comes
        // from the checks on the faces. A new scene for each case keeps one case's problems out of
        // the next.
        ASSERT_TRUE(scene.content.problems().empty()) << scene.AllProblems();
        FacesScreen::Build(scene.context);
        if (c.where.empty()) {
            EXPECT_TRUE(scene.content.problems().empty()) << scene.AllProblems();
            // An empty problem list alone could also mean that nothing was built, so the panel has
            // to exist too.
            EXPECT_NE(scene.context.objects.count("FacesPanel"), 0u);
        } else {
            EXPECT_TRUE(scene.Reports(c.where, c.what)) << scene.AllProblems();
        }
    }
}
