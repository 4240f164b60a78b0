/*
 * Checks the risky actions screen: who can open it, what a confirmed or cancelled risk does to the
 * record, where the list sits, and which bad content values are reported. The scene tests save a
 * rank 1 player, start at a fixed noon and go through the panel by clicks, because a confirmed
 * action uses up the day and the clock decides when the timer goes. The last test plays nothing:
 * it builds only this screen from a JSON text and searches the problems the reader gathered.
 */
#include <gtest/gtest.h>

#include <string>

#include "events/RisikActionItem.h"
#include "events/RisikActionsManager.h"
#include "platform/Button.h"
#include "platform/Driver.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "scene/ContentReader.h"
#include "scene/RiskyScreen.h"
#include "scene/SavedSceneFixture.h"

namespace {

constexpr int64_t kFifthNoon = 1767614400;  // Monday 5 January 2026, 12:00 UTC

struct RiskyScreenTest : SavedSceneFixture {
    // Gives null when the object or its Button is missing. The tests use the result unchecked, so
    // ask only for buttons known to exist.
    platform::Button* ButtonOf(const std::string& name) {
        platform::GameObject* object = driver->scene().Find(name);
        return object ? object->GetComponent<platform::Button>() : nullptr;
    }
};

}  // namespace

TEST_F(RiskyScreenTest, FromRankOneTheControlOpensEveryActionOfTheContent) {
    save.actualRank = 1;
    // Between the 100K of the first action and the 500K of the second, so one button is enabled
    // and the other is not.
    save.actualAttention = 200000;
    Start(kFifthNoon);
    ASSERT_NE(driver->FindActive("RisikActionsButton"), nullptr);
    ASSERT_TRUE(driver->Click("RisikActionsButton"));
    ASSERT_NE(driver->FindActive("RisikActionsPanel"), nullptr);
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(driver->FindActive("RisikGo" + std::to_string(i)), nullptr) << i;
        EXPECT_NE(
            TextOf("RisikCost" + std::to_string(i)).find(GameManagear::TranslateText("UI_RisikCostLabel")),
            std::string::npos);
    }
    EXPECT_TRUE(ButtonOf("RisikGo0")->interactable);   // needs 100K
    EXPECT_FALSE(ButtonOf("RisikGo1")->interactable);  // needs 500K
    // Nothing was done today in this save, so there is no wait to show.
    EXPECT_EQ(driver->FindActive("RiskyTimer"), nullptr);
}

TEST_F(RiskyScreenTest, AConfirmedRiskTellsTheOutcomeAndUsesTheDay) {
    save.actualRank = 1;
    save.actualAttention = 200000;
    Start(kFifthNoon);
    ASSERT_TRUE(driver->Click("RisikActionsButton"));
    ASSERT_TRUE(driver->Click("RisikGo0"));
    ASSERT_NE(driver->FindActive("RisikPanel"), nullptr);
    EXPECT_EQ(TextOf("RiskyDescription"), GameManagear::TranslateText("RisikAction0"));
    EXPECT_EQ(TextOf("RiskyPrice"), GameManagear::TranslateText("Risik"));
    // The stake and the odds in numbers: all 200K on 50%.
    EXPECT_NE(TextOf("RiskyStake").find("200.00K " + GameManagear::TranslateText("UI_RiskAllOfIt")),
              std::string::npos)
        << TextOf("RiskyStake");
    EXPECT_NE(TextOf("RiskyStake").find(" 50%"), std::string::npos) << TextOf("RiskyStake");
    ASSERT_TRUE(driver->Click("RisikCancel"));
    EXPECT_EQ(driver->FindActive("RisikPanel"), nullptr);
    // Cancelling uses up neither a try nor the day, which is why the same button can be clicked
    // again below.
    EXPECT_EQ(record().totalDoneRisikActions, 0);

    ASSERT_TRUE(driver->Click("RisikGo0"));
    ASSERT_TRUE(driver->Click("RisikConfirm"));
    EXPECT_EQ(driver->FindActive("RisikPanel"), nullptr);
    ASSERT_NE(driver->FindActive("InformationPanel"), nullptr);
    const std::string outcome = TextOf("InformationPanelText");
    // The odds are 50%, so either message is right; the checks that follow hold for a win and a
    // loss alike.
    EXPECT_TRUE(outcome == GameManagear::TranslateText("RisikActionSucess") ||
                outcome == GameManagear::TranslateText("RisikActionFail"))
        << outcome;
    EXPECT_EQ(record().totalDoneRisikActions, 1);
    // The day of the month of kFifthNoon.
    EXPECT_EQ(record().lastRisikActionDay, 5);
    // The timer and the disabled button are checked after one more frame, which lets the screen
    // take in the changed record.
    driver->RunFrames(1);
    EXPECT_NE(driver->FindActive("RiskyTimer"), nullptr);
    EXPECT_FALSE(ButtonOf("RisikGo0")->interactable);
}

// The used-today timer sits between the hint and the list while it shows; while it is hidden the list
// reaches up to the hint instead of leaving the timer's band empty above its first row.
TEST_F(RiskyScreenTest, TheListStartsUnderTheHintOrUnderTheTimerWhileItShows) {
    save.actualRank = 1;
    save.actualAttention = 200000;
    Start(kFifthNoon);
    ASSERT_TRUE(driver->Click("RisikActionsButton"));
    driver->AdvanceRealtime(1);  // opened to its full size
    // Looked up anew on each call, since the list moves and changes its height during the test.
    auto rect = [&](const std::string& name) {
        return platform::Scene::CanvasRect(*driver->scene().Find(name));
    };
    // A canvas rect is given by its centre, with y growing upwards: y 100 and h 40 reach from 80
    // to 120.
    auto top = [&](const std::string& name) { return rect(name).y + rect(name).h / 2; };
    auto bottom = [&](const std::string& name) { return rect(name).y - rect(name).h / 2; };
    // Kept from before the timer shows: only the top edge of the list may move, and the later
    // checks compare with this value.
    const float listBottom = bottom("RiskyActionsList");
    auto* list = driver->scene().Find("RiskyActionsList")->GetComponent<platform::ScrollRect>();

    ASSERT_EQ(driver->FindActive("RiskyTimer"), nullptr);
    EXPECT_LE(bottom("RiskyActionsPanelHint") - top("RiskyActionsList"), 12.0f)
        << "an empty band over the list";
    // Together with the check above, this holds the gap between 0 and 12 units: no overlap and no
    // empty band.
    EXPECT_GE(bottom("RiskyActionsPanelHint"), top("RiskyActionsList"));
    EXPECT_FLOAT_EQ(top("RisikAction0"), top("RiskyActionsList")) << "the first row at the top";

    ASSERT_TRUE(driver->Click("RisikGo0"));
    ASSERT_TRUE(driver->Click("RisikConfirm"));
    ASSERT_TRUE(driver->ClickWhenReady("InformationPanelClose"));
    driver->RunFrames(1);
    ASSERT_NE(driver->FindActive("RiskyTimer"), nullptr);
    EXPECT_GE(bottom("RiskyActionsPanelHint"), top("RiskyTimer"));
    EXPECT_GE(bottom("RiskyTimer"), top("RiskyActionsList")) << "the timer covers the list";
    EXPECT_LE(bottom("RiskyTimer") - top("RiskyActionsList"), 12.0f);
    // The rows must move down together with the top of the list, or the first one would be partly
    // cut off.
    EXPECT_FLOAT_EQ(top("RisikAction0"), top("RiskyActionsList"));
    EXPECT_FLOAT_EQ(bottom("RiskyActionsList"), listBottom);

    // Scrolled to the end, then the timer goes (the next day): the last row still ends at the bottom.
    list->ScrollBy(10000);
    const std::string last = "RisikAction7";
    EXPECT_NEAR(bottom(last), listBottom, 0.01f);
    driver->SetClock(kFifthNoon + 86400);
    driver->RunFrames(1);
    ASSERT_EQ(driver->FindActive("RiskyTimer"), nullptr);
    // Without the timer the list is taller and has less to scroll. An offset kept from the shorter
    // list would pull the last row up and leave a gap beneath it.
    EXPECT_NEAR(bottom(last), listBottom, 0.01f);
    EXPECT_LE(bottom("RiskyActionsPanelHint") - top("RiskyActionsList"), 12.0f);

    // Closing and opening the panel keeps the list where it belongs.
    ASSERT_TRUE(driver->Click("RisikActionsPanelClose"));
    ASSERT_TRUE(driver->Click("RisikActionsButton"));
    driver->AdvanceRealtime(1);
    EXPECT_LE(bottom("RiskyActionsPanelHint") - top("RiskyActionsList"), 12.0f);
    EXPECT_FLOAT_EQ(bottom("RiskyActionsList"), listBottom);
}

TEST_F(RiskyScreenTest, TheDetailsButtonShowsTheWinsOfItsAction) {
    save.actualRank = 1;
    // A count other than 0 at index 2 alone, so the 4 in the details can only come from the action
    // whose button was clicked.
    save.DoneRisikActions[2] = 4;
    Start(kFifthNoon);
    ASSERT_TRUE(driver->Click("RisikActionsButton"));
    ASSERT_TRUE(driver->Click("RisikDetails2"));
    EXPECT_NE(TextOf("GainInformationPanelText").find("<color='green'>4</color>"), std::string::npos);
}

TEST(RiskyScreenContent, BadActionValuesAreNamedWithTheirObjectAndField) {
    ContentReader content;
    // Loading succeeds although the values are bad: the text is valid JSON, and the ranges are
    // checked when the screen is built.
    ASSERT_TRUE(content.LoadText(R"({
        "RisikAction0": {"RisikActionItem": {"actionIndex": 0, "attentionForUnlock": 10, "dontResetAttention": false,
                                             "sucessProcentChance": 150}},
        "RisikAction1": {"RisikActionItem": {"actionIndex": 0, "attentionForUnlock": -1, "dontResetAttention": true,
                                             "sucessProcentChance": 20}},
        "RisikAction2": {"RisikActionItem": {"actionIndex": 25, "attentionForUnlock": 1, "attentionMultipler": 0,
                                             "dontResetAttention": true, "sucessProcentChance": 20}}
    })",
                                 "scene.json"));
    // The reader is captured by reference and declared before the driver, so the problems added
    // during the build can be read afterwards.
    platform::Driver driver([&content](platform::Engine& engine) {
        platform::Scene& scene = engine.scene();
        platform::GameObject& canvas = scene.CreateObject("Canvas");
        SceneContext context{engine,
                             content,
                             scene.CreateObject("Game"),
                             scene.CreateObject("World"),
                             canvas,
                             canvas.AddChild("FeatureBar"),
                             {}};
        RiskyScreen::Build(context);
    });

    // Both parts must occur in the same problem. An empty what is found in any string, so it
    // checks only that the field is named.
    auto named = [&](const std::string& where, const std::string& what) {
        for (const std::string& p : content.problems())
            if (p.find(where) != std::string::npos && p.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(named("RisikAction0.RisikActionItem.sucessProcentChance", "0..100"));
    EXPECT_TRUE(
        named("RisikAction1.RisikActionItem.attentionMultipler", ""));  // missing for the keeping kind
    EXPECT_TRUE(named("RisikAction1.RisikActionItem.attentionForUnlock", "0 or more"));
    // Action 0 has already taken index 0, so the second object to claim it is the one reported.
    EXPECT_TRUE(named("RisikAction1.RisikActionItem.actionIndex", "already used"));
    EXPECT_TRUE(named("RisikAction2.RisikActionItem.actionIndex", ""));
    EXPECT_TRUE(named("RisikAction2.RisikActionItem.attentionMultipler", "above 0"));
    // The name given to LoadText must appear in each problem, so that a reader knows which source
    // to look in.
    for (const std::string& p : content.problems()) EXPECT_NE(p.find("scene.json"), std::string::npos) << p;
}
