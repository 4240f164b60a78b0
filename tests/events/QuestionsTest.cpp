/*
 * Plays the quiz panel: opening it, typing or buying an answer, confirming, and the payout that
 * ends the quiz for the day. The question, the price and a bought answer are taken up when the
 * panel opens, while the buttons follow the typed text and the cash from frame to frame. Tests
 * therefore change the record before Open or Reopen when the question or the price matters, and
 * run a frame before a click that depends on new text.
 */
#include <gtest/gtest.h>

#include "events/ChoiceEventsFixture.h"

namespace {

struct QuestionsTest : ChoiceEventsFixture {
    QuestionsTest() { attentionForDecision = {1e300, 1e300, 1e300}; }  // no decision gets in the way

    void Open() {
        quizPanel->SetActive(true);
        driver->RunFrames(1);
    }
    // Closes the panel first so that it really opens anew; a changed question or cash gain is not
    // picked up while it stays open.
    void Reopen() {
        quizPanel->SetActive(false);
        Open();
    }
    // Types an answer, lets the controls catch up, and confirms.
    bool Answer(const std::string& typed) {
        quizAnswer->SetText(typed);
        // The confirm button becomes pressable only in the frame after the text is typed, so a
        // click without this frame could miss.
        driver->RunFrames(1);
        return driver->Click("QuizConfirm");
    }
};

}  // namespace

TEST_F(QuestionsTest, OpeningShowsTheQuestionAndTheBuyPriceFromTheCashGain) {
    StartGame();
    // Set before opening, because the price is worked out then: 5000 at a gain of 0.5, against
    // 2000 at no gain.
    record().actualCashIdleGain = 0.5;
    Open();
    EXPECT_EQ(quizQuestion->text, "How many legs does a spider have?");
    // The list keeps the capital letters of the table. Only the typed text is lower-cased, which
    // is why "Paris" can never be matched.
    EXPECT_EQ(questions->acceptedAnswers(), (std::vector<std::string>{"8", "osiem", "Paris", "żółw"}));
    EXPECT_DOUBLE_EQ(questions->buyPrice(), 5000);
    EXPECT_EQ(quizPrice->text, "$5.00K");
    EXPECT_TRUE(quizAnswer->text().empty());
}

TEST_F(QuestionsTest, ControlsFollowTheTypedTextTheCashAndAnEarlierPurchase) {
    StartGame();
    Open();  // price 2000
    struct Case {
        const char* typed;
        double cash;
        bool bought;
        bool confirm, buy;
    };
    // A single space counts as typed text and enables the confirm button; nothing is trimmed.
    const Case cases[] = {
        {"", 1999.99, false, false, false},
        {"x", 2000, false, true, true},  // the price exactly is enough
        {" ", 5000, true, true, false},  // a bought answer is not sold again
        {"", 1e9, false, false, true},
    };
    for (const Case& c : cases) {
        quizAnswer->SetText(c.typed);
        record().actualCash = c.cash;
        record().boughtAnswer = c.bought;
        driver->RunFrames(1);
        EXPECT_EQ(quizConfirm->interactable, c.confirm) << '"' << c.typed << "\" " << c.cash;
        EXPECT_EQ(quizBuy->interactable, c.buy) << '"' << c.typed << "\" " << c.cash;
    }
}

TEST_F(QuestionsTest, TypedAnswersAreLowerCasedAndOtherwiseComparedExactly) {
    StartGame();
    struct Case {
        int32_t question;
        const char* typed;
        bool right;
    };
    // The capitals of "ŻÓŁW" show that lower-casing has to cover Polish letters and not just
    // ASCII.
    const Case cases[] = {
        {0, "osiem", true},
        {0, "OSIEM", true},
        {0, "Osiem", true},
        {0, "8", true},
        {0, "ŻÓŁW", true},
        {0, " osiem", false},
        {0, "osiem ", false},
        {0, "zolw", false},
        {0, "8,osiem", false},
        // An accepted answer with a capital letter in the table can never match.
        {0, "Paris", false},
        {0, "paris", false},
        // A space after a comma belongs to the next answer.
        {1, "tak", true},
        {1, " nie", true},
        {1, "nie", false},
    };
    for (const Case& c : cases) {
        record().actualQuestion = c.question;
        // A right answer in the previous case has left this panel open.
        informationPanel->SetActive(false);
        Reopen();
        // Emptied after reopening, so that what is counted below comes from the answer alone.
        sounds().clear();
        ASSERT_TRUE(Answer(c.typed)) << c.typed;
        EXPECT_EQ(record().actualQuestion, c.right ? c.question + 1 : c.question) << c.typed;
        ASSERT_EQ(sounds().size(), 1u) << c.typed;
        EXPECT_EQ(sounds()[0].clip, c.right ? "win" : "fail") << c.typed;
        EXPECT_EQ(Shown(quizPanel), !c.right) << c.typed;
        // A wrong answer stays in the field for correction; a right one is cleared.
        EXPECT_EQ(quizAnswer->text(), c.right ? "" : c.typed) << c.typed;
    }
}

TEST_F(QuestionsTest, ARightAnswerPaysFromTheGainsTellsThePrizeAndEndsTheQuizForTheDay) {
    StartGame();
    record().actualCashIdleGain = 0.5;
    record().actualAttenionIdleGain = 10;
    record().idleAttentionBooster = 1.5f;
    record().sfxVolume = 0.4f;
    record().actualCash = 100;
    record().actualAttention = 200;
    // Shown by hand, so that hiding it below can only be the work of the right answer.
    questionButton->SetActive(true);
    Open();
    quizAnswer->SetText("8");
    driver->RunFrames(1);
    sounds().clear();
    // Read again right before the click, since the frames run so far may already have credited
    // idle gains.
    const double cash = record().actualCash, attention = record().actualAttention;
    ASSERT_TRUE(driver->Click("QuizConfirm"));

    EXPECT_DOUBLE_EQ(questions->givedCash, 6000);
    EXPECT_DOUBLE_EQ(questions->givedAttention, 75000);
    EXPECT_DOUBLE_EQ(record().actualCash, cash + 6000);
    EXPECT_DOUBLE_EQ(record().actualAttention, attention + 75000);
    EXPECT_EQ(record().questionAnswerDay, 1);
    EXPECT_EQ(record().actualQuestion, 1);
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_FLOAT_EQ(sounds()[0].volume, 0.4f);
    EXPECT_FALSE(Shown(quizPanel));
    EXPECT_FALSE(Shown(questionButton));
    EXPECT_TRUE(Shown(informationPanel));
    EXPECT_EQ(information->text,
              "Right!\n<color='lime'><b>+</b></color> <color='orange'>75.00K attention</color> "
              "<color='lime'><b>+</b></color> <color='orange'>$6.00K cash</color>");
}

TEST_F(QuestionsTest, AWrongAnswerOnlyPlaysItsSound) {
    StartGame();
    record().actualCash = 100;
    Open();
    // A copy of the whole record, to compare with after the answer.
    const PlayerStatsInstance before = record();
    sounds().clear();
    ASSERT_TRUE(Answer("seven"));
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0].clip, "fail");
    EXPECT_DOUBLE_EQ(record().actualCash, before.actualCash);
    EXPECT_EQ(record().questionAnswerDay, 0);
    EXPECT_EQ(record().actualQuestion, 0);
    EXPECT_FALSE(Shown(informationPanel));
    EXPECT_TRUE(Shown(quizPanel));
}

TEST_F(QuestionsTest, TheBuyPriceIsFixedWhenThePanelOpens) {
    StartGame();
    Open();
    // Raised while the panel is open: the price stays at 2000 through the frames and becomes 8000
    // only on reopening.
    record().actualCashIdleGain = 1;
    driver->RunFrames(2);
    EXPECT_DOUBLE_EQ(questions->buyPrice(), 2000);
    EXPECT_EQ(quizPrice->text, "$2.00K");
    Reopen();
    EXPECT_DOUBLE_EQ(questions->buyPrice(), 8000);
    EXPECT_EQ(quizPrice->text, "$8.00K");
}

TEST_F(QuestionsTest, ABoughtAnswerIsFilledInAgainOnReopeningAndStillPaidInFull) {
    StartGame();
    record().actualCash = 3000;
    Open();
    ASSERT_TRUE(driver->Click("QuizBuy"));
    EXPECT_DOUBLE_EQ(record().actualCash, 1000);
    EXPECT_TRUE(record().boughtAnswer);
    EXPECT_EQ(quizAnswer->text(), "8");

    // Emptying the field proves that the answer seen next is filled in by the reopening and is not
    // just left over.
    quizAnswer->SetText("");
    Reopen();
    EXPECT_EQ(quizAnswer->text(), "8");
    driver->RunFrames(1);
    EXPECT_FALSE(quizBuy->interactable);
    const double cash = record().actualCash;
    ASSERT_TRUE(driver->Click("QuizConfirm"));
    // The prize is not reduced for a bought answer: 2400 comes in after 2000 was spent, a net gain
    // of 400.
    EXPECT_DOUBLE_EQ(record().actualCash, cash + 2400);
    // Cleared by the right answer, so the purchase does not carry over to the next question.
    EXPECT_FALSE(record().boughtAnswer);
}

TEST_F(QuestionsTest, TwoPressesOfBuyInOneFramePayOnce) {
    StartGame();
    // Enough for two purchases at 2000 each, so a second payment would go through and leave 1000
    // instead of 3000.
    record().actualCash = 5000;
    Open();
    ASSERT_TRUE(driver->Click("QuizBuy"));
    driver->Click("QuizBuy");  // the control is still pressable until the next frame
    EXPECT_DOUBLE_EQ(record().actualCash, 3000);
}

TEST_F(QuestionsTest, TheBoughtAnswerIsKeptInTheSaveAcrossLaunches) {
    StartGame();
    record().actualCash = 2500;
    Open();
    ASSERT_TRUE(driver->Click("QuizBuy"));
    // The typed text is gone with the old scene; the field is filled again from the saved
    // purchase.
    Relaunch();
    EXPECT_TRUE(record().boughtAnswer);
    Open();
    EXPECT_EQ(quizAnswer->text(), "8");
}

TEST_F(QuestionsTest, AfterARightAnswerTheQuizComesBackOnlyOnAnotherDayOfTheMonth) {
    save.gameLanguage = "pl";
    save.actualAttenionIdleGain = 1;
    StartGame();
    record().gameLanguage = "pl";  // the start-up language choice found no stored language
    driver->RunFrames(1);
    ASSERT_TRUE(Shown(questionButton));
    Open();
    ASSERT_TRUE(Answer("osiem"));
    informationPanel->SetActive(false);
    // Several frames on the same day must not bring the button back.
    driver->RunFrames(5);
    EXPECT_FALSE(Shown(questionButton));
    // Moves the clock on by exactly one day, which changes the day of the month.
    driver->SetClock(kNoon + 24 * 3600);
    driver->RunFrames(1);
    EXPECT_TRUE(Shown(questionButton));
}
