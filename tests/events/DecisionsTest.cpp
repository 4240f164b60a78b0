/*
 * Plays the yes/no decisions from the offer to the payout, after checking on their own the amounts
 * the prizes are written in. Most tests fill save or the fixture's tables, call StartGame, then
 * change the live record and run a frame, because a decision is offered by a frame and not by the
 * change itself. An answer goes in through a click on the panel or straight through TakeDecision,
 * and the checks read the information text, the record and which panels are shown.
 */
#include <gtest/gtest.h>

#include <map>

#include "events/ChoiceEventsFixture.h"
#include "platform/Log.h"

namespace {

const std::string kPlus = "<color='lime'><b>+</b></color>";

// One amount of the prize line as the information panel shows it under the outcome text: a gain after
// a lime plus, a loss ("-20.00", "$-3.00") after a red minus and without a sign of its own; an empty
// amount is one the outcome does not pay (left out of the line).
std::string Amount(const std::string& amount, const std::string& unit) {
    if (amount.empty()) return "";
    // The minus is looked for anywhere in the amount, because in a cash loss it stands after the
    // dollar sign.
    if (const size_t minus = amount.find('-'); minus != std::string::npos) {
        // Cuts out the minus and keeps what stands before it: "$-3.00" becomes "$3.00", and
        // "-20.00" becomes "20.00".
        const std::string unsigned_ = amount.substr(0, minus) + amount.substr(minus + 1);
        return "<color='#e5483b'><b>-</b> " + unsigned_ + " " + unit + "</color>";
    }
    return kPlus + " <color='orange'>" + amount + " " + unit + "</color>";
}
// Attention comes first, then cash. Two empty amounts give an empty string, so the result can be
// appended to an outcome text whether or not it pays.
std::string PrizeLine(const std::string& attention, const std::string& cash) {
    const std::string a = Amount(attention, "attention"), c = Amount(cash, "cash");
    // The space between the amounts is added only when both are there.
    const std::string line = a.empty() ? c : c.empty() ? a : a + " " + c;
    return line.empty() ? "" : "\n" + line;
}

struct DecisionsTest : ChoiceEventsFixture {
    // Gives the player enough to meet every threshold of the fixture and lets a frame offer.
    void Offer() {
        // These sums are also the base of the later balance checks: a gain of 50 attention and 5
        // cash has to end at 1050 and 1005.
        record().actualAttention = 1000;
        record().actualCash = 1000;
        driver->RunFrames(1);
    }
};

}  // namespace

TEST(DecisionAmount, ParsesSignedDecimalNumbersWithSpacesAroundAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // "1e999" has the form of a number but overflows a double, so it is refused instead of
    // becoming infinity.
    const Case cases[] = {
        {"12", true, 12},    {" 12 ", true, 12},         {"-5", true, -5},    {"+7", true, 7},
        {"1.5", true, 1.5},  {"\t-0.25\n", true, -0.25}, {"1e3", true, 1000}, {"0", true, 0},
        {"", false, 0},      {"   ", false, 0},          {"abc", false, 0},   {"12abc", false, 0},
        {"1 2", false, 0},   {"+-3", false, 0},          {"++3", false, 0},   {"+", false, 0},
        {"inf", false, 0},   {"nan", false, 0},          {"0x10", false, 0},  {"1,5", false, 0},
        {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        // No case parses to -99, so a refused text that still wrote to the output, even a zero,
        // would be noticed below.
        double value = -99;
        EXPECT_EQ(Decisions::ParseAmount(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -99) << '"' << c.text << '"';
    }
    std::vector<double> amounts;
    // The space before the last entry is accepted here just as it is around a single number.
    EXPECT_TRUE(Decisions::ParseAmounts("50,-20, 0", amounts));
    EXPECT_EQ(amounts, (std::vector<double>{50, -20, 0}));
    EXPECT_FALSE(Decisions::ParseAmounts("5,,6", amounts));  // an empty entry is not an amount
}

TEST_F(DecisionsTest, IsOfferedOnlyWhenAttentionAndCashBothReachTheThresholds) {
    // The first entries belong to decision 0, the one on offer here: it needs 100 attention and 50
    // cash.
    attentionForDecision = {100, 100, 100};
    cashForDecision = {50, 0, 0};
    StartGame();
    struct Case {
        double attention, cash;
        bool offered;
    };
    const Case cases[] = {
        {100, 50, true},  // equality is enough
        {99.99, 50, false}, {100, 49.99, false}, {0, 0, false}, {1e9, 1e9, true},
    };
    for (const Case& c : cases) {
        // A panel left open by an offered case would make the next case look offered too.
        decisionPanel->SetActive(false);
        record().actualAttention = c.attention;
        record().actualCash = c.cash;
        driver->RunFrames(1);
        EXPECT_EQ(Shown(decisionPanel), c.offered) << c.attention << " " << c.cash;
        if (c.offered) {
            EXPECT_EQ(decisionText->text, "Watch the video?");
        }
    }
}

TEST_F(DecisionsTest, WaitsWhileAnyPanelIsOpen) {
    StartGame();
    // Opened before Offer, whose own frame would otherwise already show the decision.
    otherPanel->SetActive(true);
    Offer();
    driver->RunFrames(3);
    EXPECT_FALSE(Shown(decisionPanel));
    otherPanel->SetActive(false);
    driver->RunFrames(1);
    EXPECT_TRUE(Shown(decisionPanel));
}

TEST_F(DecisionsTest, WaitsForThePanelsOfTheStartToHaveTheirTurns) {
    StartGame();
    otherPanel->SetActive(true);  // the offline-gain panel
    // Queued while otherPanel is still open, so the gain panel has to wait for it to close.
    PanelQueue::OpenInTurn([this] { gainPanel->SetActive(true); });
    Offer();
    otherPanel->SetActive(false);
    // In this frame both the queued panel and the decision could open; the queue goes first, and
    // the decision waits until the gain panel is closed as well.
    driver->RunFrames(1);
    EXPECT_FALSE(Shown(decisionPanel));
    EXPECT_TRUE(Shown(gainPanel));
    gainPanel->SetActive(false);
    driver->RunFrames(1);
    EXPECT_TRUE(Shown(decisionPanel));
}

TEST_F(DecisionsTest, AnsweringShowsTheOutcomeWithItsPrizesAndMovesOn) {
    maxYesText = {1, 1, 1};  // only "A cat.": 50 attention, 5 cash
    StartGame();
    Offer();
    ASSERT_TRUE(Shown(decisionPanel));
    ASSERT_TRUE(driver->Click("DecisionYes"));
    EXPECT_FALSE(Shown(decisionPanel));
    EXPECT_TRUE(Shown(informationPanel));
    EXPECT_EQ(information->text, "A cat." + PrizeLine("50.00", "$5.00"));
    EXPECT_DOUBLE_EQ(record().actualAttention, 1050);
    EXPECT_DOUBLE_EQ(record().actualCash, 1005);
    EXPECT_EQ(record().actualDecision, 1);
    EXPECT_TRUE(decisions->pauseRunning());
}

// Which of the two outcomes comes up is not fixed, so the test recognises it by the start of the
// text and expects the amounts at that position: 1007 and 1001, or 1008 and 1002. Keys built after
// the number had moved to 1 would look up the prizes of the wrong decision.
TEST_F(DecisionsTest, PrizeKeysUseTheNumberBeforeTheAnswerMovesOn) {
    StartGame();
    Offer();
    ASSERT_TRUE(driver->Click("DecisionNo"));
    // Decision0No: outcomes "You skip it." (7, 1) and "Later, maybe." (8, 2); decision 1 pays 1500 for yes.
    const bool first = information->text.rfind("You skip it.", 0) == 0;
    EXPECT_EQ(information->text, first ? "You skip it." + PrizeLine("7.00", "$1.00")
                                       : "Later, maybe." + PrizeLine("8.00", "$2.00"));
    EXPECT_DOUBLE_EQ(record().actualAttention, first ? 1007 : 1008);
    EXPECT_DOUBLE_EQ(record().actualCash, first ? 1001 : 1002);
    EXPECT_EQ(record().actualDecision, 1);
}

TEST_F(DecisionsTest, EachOfThreeOutcomesComesAboutOnceInThreeAndPaysTheAmountsAtItsPosition) {
    StartGame();
    struct Outcome {
        double attention, cash;
        std::string line;
    };
    const std::map<std::string, Outcome> outcomes{
        {"A cat.", {50, 5, PrizeLine("50.00", "$5.00")}},
        {"A dog.", {-20, 0, PrizeLine("-20.00", "")}},  // a loss shown as a loss; no "+ $0.00"
        {"A fish.", {0, -3, PrizeLine("", "$-3.00")}},
    };
    std::map<std::string, int> seen;
    const int draws = 600;
    for (int i = 0; i < draws; ++i) {
        // Each answer moves the decision on and changes the balances, so all three are put back
        // before the next draw.
        record().actualDecision = 0;
        record().actualAttention = 1000;
        record().actualCash = 1000;
        // Answered directly, because the pause after the previous answer would keep the panel from
        // offering again.
        decisions->TakeDecision("Yes");
        const std::string& text = information->text;
        // The outcome is the text before the line break. Without a prize line find returns npos,
        // and substr then keeps the whole text.
        const std::string shown = text.substr(0, text.find('\n'));
        // Has to stop the test on an unknown text, since at() below would throw.
        ASSERT_TRUE(outcomes.count(shown)) << text;
        const Outcome& o = outcomes.at(shown);
        EXPECT_EQ(text, shown + o.line);
        EXPECT_DOUBLE_EQ(record().actualAttention, 1000 + o.attention);
        EXPECT_DOUBLE_EQ(record().actualCash, 1000 + o.cash);
        ++seen[shown];
    }
    // 200 of each are expected. The standard deviation is about 11.5, so a margin of 60 is more
    // than five of them and a fair draw practically never fails.
    for (auto& [text, count] : seen) EXPECT_NEAR(count, draws / 3, 60) << text;
    // An outcome that never came up has no entry in seen, so the loop above could not miss it.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DecisionsTest, TheNextDecisionWaitsTwoMinutesOfGameTimeAfterAnAnswer) {
    StartGame();
    Offer();
    ASSERT_TRUE(driver->Click("DecisionYes"));
    // The information panel would hold the offer back by itself; with it closed only the pause is
    // measured.
    informationPanel->SetActive(false);
    // 119 seconds and then 1.5 more put the two checks on either side of the 120-second limit.
    driver->Advance(119);
    EXPECT_FALSE(Shown(decisionPanel));
    driver->Advance(1.5);
    EXPECT_TRUE(Shown(decisionPanel));
    EXPECT_EQ(decisionText->text, "Post a selfie?");
    EXPECT_FALSE(decisions->pauseRunning());
}

TEST_F(DecisionsTest, ThePauseIsNotSavedSoANewLaunchOffersAtOnce) {
    StartGame();
    Offer();
    ASSERT_TRUE(driver->Click("DecisionYes"));
    informationPanel->SetActive(false);
    // The number of the next decision comes back from the save but the pause does not, so the
    // offer is there without any Advance.
    Relaunch();
    EXPECT_EQ(record().actualDecision, 1);
    EXPECT_TRUE(Shown(decisionPanel));
    EXPECT_EQ(decisionText->text, "Post a selfie?");
}

TEST_F(DecisionsTest, NothingIsOfferedAfterTheLastDecision) {
    save.actualDecision = 3;  // maxProgress is 2
    StartGame();
    Offer();
    driver->Advance(1);
    EXPECT_FALSE(Shown(decisionPanel));
    // Even an answer given directly, past the panel, neither pays nor moves the number on once the
    // decisions have run out.
    decisions->TakeDecision("Yes");
    EXPECT_EQ(record().actualDecision, 3);
    EXPECT_FALSE(Shown(informationPanel));
}

TEST_F(DecisionsTest, AnAnswerOtherThanYesOrNoChangesNothing) {
    StartGame();
    Offer();
    // The decision stays open and no pause starts, so it can still be answered with yes or no.
    decisions->TakeDecision("Maybe");
    EXPECT_EQ(record().actualDecision, 0);
    EXPECT_DOUBLE_EQ(record().actualAttention, 1000);
    EXPECT_FALSE(decisions->pauseRunning());
    EXPECT_TRUE(Shown(decisionPanel));
    EXPECT_FALSE(Shown(informationPanel));
}

TEST_F(DecisionsTest, AnAmountThatIsNotANumberCountsAsZeroAndTheSeriesGoesOn) {
    std::vector<std::string> logged;
    // The sink writes into the local vector, so the previous one is kept and put back as soon as
    // the answer has been given.
    auto previous = platform::Log::SetSink([&](const std::string& line) { logged.push_back(line); });
    save.actualDecision = 2;  // Decision2YesPrizeCash is "oops"
    StartGame();
    Offer();
    ASSERT_TRUE(driver->Click("DecisionYes"));
    platform::Log::SetSink(previous);
    EXPECT_EQ(information->text, "Done." + PrizeLine("1.00", ""));
    EXPECT_DOUBLE_EQ(record().actualAttention, 1001);
    EXPECT_DOUBLE_EQ(record().actualCash, 1000);
    EXPECT_EQ(record().actualDecision, 3);
    // Exactly one line: the attention amount of the same outcome is valid and logs nothing.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Decision2YesPrizeCash"), std::string::npos) << logged[0];
}

TEST_F(DecisionsTest, AnOutcomeThatPaysNothingHasNoPrizeLine) {
    StartGame();
    // Set and answered without an offer; TakeDecision goes by the number in the record.
    record().actualDecision = 1;  // Decision1 No pays 0 attention and 0 cash
    record().actualAttention = 1000;
    decisions->TakeDecision("No");
    EXPECT_EQ(information->text, "Mystery kept.");
    EXPECT_DOUBLE_EQ(record().actualAttention, 1000);
}
