/*
 * Plays the decision, quest and quiz screens as a player would, then checks the shipped content
 * those screens draw on. The screen tests set fields of `save` before Start(), and afterwards read
 * or change the running game through record(). The content tests skip that fixture: they build the
 * scene only to read its limits, such as the last decision or question, and walk up to those
 * limits in a Localization of their own, once per language. The last test damages a copy of the
 * content folder and expects the start-up check to name the damaged entry.
 */
#include <gtest/gtest.h>

#include "character/TextCase.h"
#include "events/Decisions.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Strings.h"
#include "progression/Unlocks.h"
#include "scene/ContentReader.h"
#include "scene/SavedSceneFixture.h"
#include "state/SaveCodec.h"
#include "state/TextSaveManagear.h"

using namespace platform;

namespace {

using EventScreensTest = SavedSceneFixture;

// The scene must hold an object named "Decisions" that carries the component, since both lookups
// are dereferenced at once. The reference points into the driver's scene, so the driver has to
// outlive it.
const Decisions& DecisionsOf(Driver& driver) {
    return *driver.scene().Find("Decisions")->GetComponent<Decisions>();
}

}  // namespace

TEST_F(EventScreensTest, ADecisionComesUpAtItsThresholdsAndItsAnswerIsToldWithThePrize) {
    save.actualDecision = 0;
    save.actualAttention = 150;  // decision 0 needs 100 attention and no cash
    Start();
    // Close the start-up messages but leave the decision standing.
    for (int i = 0;
         i < 20 && GameManagear::Instance->guiActivated > 0 && !driver->FindActive("DecisionPanel"); ++i) {
        // The limit of twenty presses keeps a window that will not close from hanging the test.
        // The assertion after the loop then tells whether the decision came up.
        driver->PressBack();
    }
    driver->RunFrames(1);
    ASSERT_NE(driver->FindActive("DecisionPanel"), nullptr);
    EXPECT_EQ(TextOf("DecisionText"), GameManagear::TranslateText("Decision0"));
    EXPECT_EQ(driver->FindActive("DecisionPanelClose"), nullptr);  // it has to be answered
    // The panel has no close button, so Back is the other way a player could try to dodge the
    // question. It must leave the panel standing.
    driver->PressBack();
    EXPECT_NE(driver->FindActive("DecisionPanel"), nullptr);

    ASSERT_TRUE(driver->ClickWhenReady("DecisionNo"));
    EXPECT_EQ(driver->FindActive("DecisionPanel"), nullptr);
    // The message holds the outcome on its first line and the prize after the line break. Without
    // a break, find() gives npos and substr() keeps the whole text, so the outcome is still
    // compared and the missing second line is reported by its own check.
    const std::string told = TextOf("InformationPanelText");
    const std::string outcome = told.substr(0, told.find('\n'));
    // Either outcome text of "No" is accepted, because nothing in the test settles which one the
    // game picks.
    EXPECT_TRUE(outcome == GameManagear::TranslateText("Decision0No0") ||
                outcome == GameManagear::TranslateText("Decision0No1"))
        << told;
    // Its prize or loss follows on a line of its own, never as "+ -".
    EXPECT_NE(told.find('\n'), std::string::npos) << told;
    // This is a plus sign whose markup closes right before an orange minus, which is how a loss
    // would look if it were written with a gain's sign in front.
    EXPECT_EQ(told.find("+</b></color> <color='orange'>-"), std::string::npos) << told;
    // Answering moves the player on from decision 0 to decision 1, whichever outcome was told.
    EXPECT_EQ(record().actualDecision, 1);
}

TEST_F(EventScreensTest, TheQuestControlOpensTheQuestPanelWithTheFirstQuest) {
    Start();
    CloseMessages();
    ASSERT_NE(driver->FindActive("QuestButton"), nullptr);
    ASSERT_TRUE(driver->Click("QuestButton"));
    ASSERT_NE(driver->FindActive("QuestPanel"), nullptr);
    EXPECT_EQ(driver->FindActive("InformationPanel"), nullptr);  // not the placeholder message
    EXPECT_EQ(TextOf("QuestText"), GameManagear::TranslateText("Questinformation0"));
    // Nothing has been done for the quest yet, so its claim button is on the panel but cannot be
    // pressed, and the state picture agrees with it.
    EXPECT_FALSE(driver->FindActive("QuestClaim")->GetComponent<Button>()->interactable);
    EXPECT_EQ(driver->FindActive("QuestState")->GetComponent<Image>()->picture, "questNotPassed");
}

TEST_F(EventScreensTest, TheQuizControlOpensTheQuizWithTheQuestionAndTheBuyPrice) {
    save.gameLanguage = "pl";
    save.actualAttenionIdleGain = 1;
    Start();
    // The quiz control goes by the language on screen, so setting the saved language alone is not
    // enough. Screen and record are both put in Polish here, and the frame run after the messages
    // close lets the control catch up.
    driver->engine().localization().SetLanguage("pl");
    record().gameLanguage = "pl";
    CloseMessages();
    driver->RunFrames(1);
    ASSERT_NE(driver->FindActive("QuestionButton"), nullptr);
    ASSERT_TRUE(driver->Click("QuestionButton"));
    ASSERT_NE(driver->FindActive("QuizPanel"), nullptr);
    EXPECT_EQ(TextOf("QuizQuestion"), GameManagear::TranslateText("Question0"));
    EXPECT_EQ(TextOf("QuizBuyPrice"), "$2,00K");  // the quiz is Polish, and so is its decimal comma
    // Typed in capitals on purpose: the quiz lower-cases the input, so "OSIEM" is compared as
    // "osiem".
    ASSERT_TRUE(driver->Type("QuizAnswer", "OSIEM"));
    driver->RunFrames(1);
    ASSERT_TRUE(driver->Click("QuizConfirm"));
    EXPECT_EQ(driver->FindActive("QuizPanel"), nullptr);
    // A right answer closes the panel and also takes the control away, while the record moves from
    // question 0 to question 1.
    EXPECT_EQ(driver->FindActive("QuestionButton"), nullptr);
    EXPECT_EQ(record().actualQuestion, 1);
}

// The quiz is Polish: its control follows the language on screen at once, whether the player switches it
// in the settings or brings in a game saved in the other language.
TEST_F(EventScreensTest, TheQuizControlFollowsTheLanguageOnScreen) {
    save.gameLanguage = "pl";
    save.actualAttenionIdleGain = 1;
    Start();
    CloseMessages();
    // An ASSERT inside a lambda leaves only the lambda, so after a failed click the test goes on
    // and later checks may fail as well. Back leaves the settings, and the frame gives the quiz
    // control its chance to follow the new language.
    auto choose = [&](const char* setting) {
        ASSERT_TRUE(driver->Click("SettingsButton"));
        ASSERT_TRUE(driver->Click(setting)) << setting;
        driver->PressBack();
        driver->RunFrames(1);
    };
    choose("LanguagePolish");
    EXPECT_NE(driver->FindActive("QuestionButton"), nullptr);
    choose("LanguageEnglish");
    EXPECT_EQ(driver->FindActive("QuestionButton"), nullptr) << "the Polish quiz stays in an English game";
    choose("LanguagePolish");
    EXPECT_NE(driver->FindActive("QuestionButton"), nullptr);

    // Back in English, a game saved in Polish is pasted in: the screen stays English, and so does the game.
    choose("LanguageEnglish");
    // This is a copy, so the edits below do not reach the running game until the import is
    // confirmed.
    PlayerStatsInstance polish = record();
    polish.gameLanguage = "pl";
    polish.actualAttention = 1234;
    auto* manager = driver->scene().Find("Game")->GetComponent<TextSaveManagear>();
    // The order matters: Gameloaded hands over the pasted text, and ConfirmImport then accepts it.
    manager->Gameloaded(SaveCodec::ToJson(polish));
    manager->ConfirmImport();
    // The changed attention proves that the pasted game replaced the old one. Without this, the
    // language checks below would also pass if the import had done nothing.
    EXPECT_EQ(record().actualAttention, 1234);
    CloseMessages();
    driver->RunFrames(2);
    EXPECT_EQ(record().gameLanguage, "en");
    EXPECT_EQ(driver->engine().localization().CurrentCode(), "en");
    EXPECT_EQ(driver->FindActive("QuestionButton"), nullptr) << "the quiz came with the pasted game";
}

// Every text a decision can show exists in both languages, and every prize list pays each outcome.
TEST(EventScreensContent, EveryDecisionHasItsTextsInBothLanguages) {
    // A separate Localization lets the test switch languages without touching the driver's engine.
    // The scene below is built but never loaded or run, as only fields filled from the content are
    // read.
    Localization localization;
    ASSERT_TRUE(localization.LoadDirectory(GameScene::DefaultContentFolder() / "locale").empty());
    Driver driver{[](Engine& engine) { GameScene::Build(engine, GameScene::DefaultContentFolder()); }};
    const Decisions& decisions = DecisionsOf(driver);
    // maxProgress is the index of the last decision, so the loops include it. A negative value
    // would skip them all and let the test pass without checking anything.
    ASSERT_GE(decisions.maxProgress, 0);
    for (const char* code : {"en", "pl"}) {
        localization.SetLanguage(code);
        for (int32_t n = 0; n <= decisions.maxProgress; ++n) {
            const std::string d = "Decision" + std::to_string(n);
            EXPECT_TRUE(localization.Has(d)) << code << " " << d;
            for (const char* answer : {"Yes", "No"}) {
                const int32_t count =
                    std::string(answer) == "Yes" ? decisions.maxYesText[n] : decisions.maxNoText[n];
                // Three outcomes for decision 4 "Yes" ask for Decision4Yes0 to Decision4Yes2. A
                // count of zero still asks for the text numbered 0.
                for (int32_t i = 0; i < std::max(1, count); ++i)
                    EXPECT_TRUE(localization.Has(d + answer + std::to_string(i)))
                        << code << " " << d << answer << i;
            }
        }
    }
}

// A player who meets a decision's thresholds never goes below zero by answering it.
TEST(EventScreensContent, NoDecisionTakesAwayMoreThanItsThresholds) {
    Localization localization;
    ASSERT_TRUE(localization.LoadDirectory(GameScene::DefaultContentFolder() / "locale").empty());
    Driver driver{[](Engine& engine) { GameScene::Build(engine, GameScene::DefaultContentFolder()); }};
    const Decisions& decisions = DecisionsOf(driver);
    for (const char* code : {"en", "pl"}) {
        localization.SetLanguage(code);
        for (int32_t n = 0; n <= decisions.maxProgress; ++n) {
            for (const char* answer : {"Yes", "No"}) {
                const std::string key = "Decision" + std::to_string(n) + answer;
                std::vector<double> attention, cash;
                // The amounts are kept in the locale tables beside the texts, so each language has
                // its own lists and both have to be checked.
                ASSERT_TRUE(Decisions::ParseAmounts(localization.Get(key + "PrizeAttention"), attention))
                    << key;
                ASSERT_TRUE(Decisions::ParseAmounts(localization.Get(key + "PrizeCash"), cash)) << key;
                // The amounts are signed, and the poorest player who can meet the decision holds
                // exactly its threshold. With 100 attention needed, a loss of 100 leaves 0 and
                // passes, while a loss of 101 fails.
                for (double a : attention)
                    EXPECT_GE(decisions.attentionForDecision[n] + a, 0) << code << " " << key;
                for (double c : cash) EXPECT_GE(decisions.cashForDecision[n] + c, 0) << code << " " << key;
            }
        }
    }
}

// The quiz lower-cases what is typed and compares it exactly: an accepted answer with a capital letter
// or a space at an end could never be typed.
TEST(EventScreensContent, EveryQuestionHasAnswersThatCanBeTyped) {
    Localization localization;
    ASSERT_TRUE(localization.LoadDirectory(GameScene::DefaultContentFolder() / "locale").empty());
    Driver driver{[](Engine& engine) { GameScene::Build(engine, GameScene::DefaultContentFolder()); }};
    const Unlocks& unlocks = *driver.scene().Find("Game")->GetComponent<Unlocks>();
    for (const char* code : {"en", "pl"}) {
        localization.SetLanguage(code);
        for (int32_t n = 0; n <= unlocks.maxQuestion; ++n) {
            const std::string key = "AnswerQuestion" + std::to_string(n);
            EXPECT_TRUE(localization.Has("Question" + std::to_string(n))) << code << " Question" << n;
            ASSERT_TRUE(localization.Has(key)) << code << " " << key;
            for (const std::string& accepted : platform::Split(localization.Get(key), ',')) {
                // An empty piece has to stop the test here, because front() and back() below need
                // at least one character.
                ASSERT_FALSE(accepted.empty()) << code << " " << key;
                // An answer passes only if lower-casing leaves it unchanged: "Osiem" would become
                // "osiem" and fail.
                EXPECT_EQ(TextCase::ToLower(accepted), accepted) << code << " " << key;
                EXPECT_TRUE(accepted.front() != ' ' && accepted.back() != ' ') << code << " " << key;
            }
        }
        for (int32_t q = 0; q <= unlocks.maxQuest; ++q)
            EXPECT_TRUE(localization.Has("Questinformation" + std::to_string(q))) << code << " quest " << q;
    }
}

TEST(EventScreensContent, APrizeListShorterThanItsOutcomesIsNamedAtStartUp) {
    auto folder = std::filesystem::temp_directory_path() / "as-events-short-prizes";
    // A run that stopped early may have left its folder behind, and copying onto existing files is
    // an error without an overwrite option.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(GameScene::DefaultContentFolder(), folder,
                          std::filesystem::copy_options::recursive);
    {
        // Decision 4 "Yes" has three outcomes; give its Polish cash list two amounts.
        Localization localization;
        ASSERT_TRUE(localization.LoadDirectory(folder / "locale").empty());
        localization.SetLanguage("pl");
        // The entry is rebuilt from its parsed value and searched for as raw text. That works only
        // while pl.json writes it with one space after the colon and no escapes in the value;
        // otherwise the assertion below stops the test.
        const std::string original =
            "\"Decision4YesPrizeCash\": \"" + localization.Get("Decision4YesPrizeCash") + "\"";
        std::ifstream in(folder / "locale" / "pl.json", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        in.close();
        auto at = text.find(original);
        ASSERT_NE(at, std::string::npos) << original;
        text.replace(at, original.size(), "\"Decision4YesPrizeCash\": \"10,20\"");
        // The temporary stream closes at the end of this statement, so the new text is on disk
        // before the content is checked.
        std::ofstream(folder / "locale" / "pl.json", std::ios::binary) << text;
    }
    auto problems = GameScene::CheckContent(folder);
    // Removed before the assertions, so that a failing one does not leave the copy behind.
    std::filesystem::remove_all(folder);
    // Exactly one problem is expected: the English list is untouched, and in Polish only the "Yes"
    // cash list is too short, with 2 amounts for 3 outcomes.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
    EXPECT_NE(problems[0].find("Decisions.Decisions.maxYesText[4]"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("locale/pl.json Decision4YesPrizeCash holds 2 amounts"), std::string::npos)
        << problems[0];
}
