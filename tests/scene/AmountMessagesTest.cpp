#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "events/Decisions.h"
#include "platform/Text.h"
#include "progression/HiddenTreasure.h"
#include "scene/SavedSceneFixture.h"

using namespace platform;

namespace {

constexpr int64_t kNoon = 1767614400;  // Monday 5 January 2026, 12:00 UTC

// Every message that tells an amount, as the screen shows it in each language: a gain after a "+", a
// loss after a "-", and no line of nothing.
struct AmountMessagesTest : SavedSceneFixture, ::testing::WithParamInterface<const char*> {
    void StartIn(int64_t now = kNoon) {
        std::filesystem::create_directories(folders.config);
        std::ofstream(folders.config / "settings.json") << R"({"language": ")" << GetParam() << R"("})";
        save.gameLanguage = GetParam();
        save.actualAttention = 1e7;
        save.actualCash = 1e7;
        if (save.lastTime == 0) save.lastTime = save.savedCheatTime = now;  // not away, unless a case says so
        Start(now);
    }
    // Fails for every text on the screen that shows a plus before a minus ("+ -500.00", "+ $-50.00")
    // or before an amount of nothing ("+ $0.00 cash", "+ 0,00 uwagi"). The top bar's rates ("+0.00/s")
    // are figures, not lines of a message, and carry no space after the sign.
    void ExpectHonest(const std::string& what) {
        static const std::regex tags("<[^>]*>");
        static const std::regex plusMinus(R"(\+\s*\$?\s*-)");
        static const std::regex plusNothing(R"(\+\s+\$?0([.,]0+)?(?![0-9.,]))");
        int texts = 0;
        driver->scene().ForEachObject([&](GameObject& object) {
            const Text* text = object.GetComponent<Text>();
            if (!text || !object.activeInHierarchy()) return;
            const std::string shown = std::regex_replace(text->text, tags, "");
            ++texts;
            EXPECT_FALSE(std::regex_search(shown, plusMinus)) << what << ", " << object.name << ": " << shown;
            EXPECT_FALSE(std::regex_search(shown, plusNothing))
                << what << ", " << object.name << ": " << shown;
        });
        EXPECT_GT(texts, 0) << what;
    }
    // The text of the message or notice now shown.
    std::string Told() {
        for (const char* name : {"InformationPanelText", "NoticeText", "PrizeText", "IdleGainPanelText"}) {
            if (driver->FindActive(name)) return TextOf(name);
        }
        return "";
    }
    bool polish() const { return std::string(GetParam()) == "pl"; }
};

}  // namespace

// Each way the game tells an amount, from the save that brings it about to the press that shows it.
TEST_P(AmountMessagesTest, NoMessageShowsAPlusBeforeALossOrALineOfNothing) {
    struct Case {
        const char* what;
        std::function<void(PlayerStatsInstance&)> before;  // the save it starts from
        int64_t now;
        std::function<void(AmountMessagesTest&)> show;  // leaves the message on the screen
        bool pays = true;                               // the message has an amount to tell
        bool polishOnly = false;                        // the quiz speaks Polish only
    };
    auto away = [](double attention, double cash) {
        return [attention, cash](PlayerStatsInstance& s) {
            s.actualAttenionIdleGain = attention;
            s.actualCashIdleGain = cash;
            s.lastTime = s.savedCheatTime = kNoon - 7200;
        };
    };
    auto click = [](std::vector<std::string> names) {
        return [names](AmountMessagesTest& t) {
            t.CloseMessages();
            for (const std::string& name : names) ASSERT_TRUE(t.driver->ClickWhenReady(name)) << name;
            t.driver->RunFrames(1);
        };
    };
    auto nothing = [](PlayerStatsInstance&) {};
    const Case cases[] = {
        // Two hours away with only attention, then with only cash, coming in: no line of the other.
        {"the welcome back with attention only", away(3, 0), kNoon, [](AmountMessagesTest&) {}},
        {"the welcome back with cash only", away(0, 0.25), kNoon, [](AmountMessagesTest&) {}},
        {"the daily prize", [](PlayerStatsInstance& s) { s.actualAttenionIdleGain = 1; }, kNoon,
         click({"DailyRewardButton"})},
        {"the daily prize claimed", [](PlayerStatsInstance& s) { s.actualAttenionIdleGain = 1; }, kNoon,
         click({"DailyRewardButton", "PrizeClaim"}), false},  // the notice thanks; the panel told the prize
        {"a quest's prize", [](PlayerStatsInstance& s) { s.actualClicks = 10; }, kNoon,
         click({"QuestButton", "QuestClaim"})},
        {"a course", nothing, kNoon, click({"StudyButton", "StudyBuy0"})},
        {"a course that raises both gains", nothing, kNoon, click({"StudyButton", "StudyBuy2"})},
        {"a shift's first period", nothing, kNoon, click({"WorkButton", "WorkGo0"})},
        // At three in the morning, with and without an idle gain to pay the night's list from.
        {"the night list", [](PlayerStatsInstance& s) { s.actualAttenionIdleGain = 2; }, kNoon - 9 * 3600,
         click({"NightList"})},
        {"the night list of a player who earns nothing idle", nothing, kNoon - 9 * 3600, click({"NightList"}),
         false},
        {"a treasure found", nothing, kNoon,
         [](AmountMessagesTest& t) {
             t.CloseMessages();
             for (HiddenTreasure* treasure : t.driver->scene().FindComponents<HiddenTreasure>()) {
                 if (!treasure->gameObject().activeInHierarchy()) continue;
                 // Its last line but one told already: the next pays.
                 t.record().secretUnlock[static_cast<size_t>(treasure->secretId)] = treasure->maxProgress - 1;
                 for (int press = 0; press < HiddenTreasure::kPressesToWake; ++press)
                     t.driver->scene().Press(treasure->gameObject());
                 return;
             }
             FAIL() << "no treasure in view";
         }},
        {"the quiz's prize", [](PlayerStatsInstance& s) { s.actualAttenionIdleGain = 1; }, kNoon,
         [](AmountMessagesTest& t) {
             t.CloseMessages();
             ASSERT_TRUE(t.driver->Click("QuestionButton"));
             ASSERT_TRUE(t.driver->Type("QuizAnswer", "OSIEM"));
             t.driver->RunFrames(1);
             ASSERT_TRUE(t.driver->Click("QuizConfirm"));
         },
         true, true},
    };
    const PlayerStatsInstance fresh = save;
    for (const Case& c : cases) {
        if (c.polishOnly && !polish()) continue;
        SCOPED_TRACE(c.what);
        c.before(save);
        StartIn(c.now);
        c.show(*this);
        ASSERT_NE(Told(), "") << "nothing was told";
        EXPECT_EQ(Told().find('+') != std::string::npos, c.pays) << Told();
        ExpectHonest(c.what);
        driver.reset();
        std::filesystem::remove_all(folders.data.parent_path());
        save = fresh;
    }
}

// Every outcome of every decision, both answers: many take attention or cash, and most give one of them.
TEST_P(AmountMessagesTest, NoDecisionOutcomeShowsAPlusBeforeALossOrALineOfNothing) {
    StartIn();
    CloseMessages();
    Decisions& decisions = *driver->scene().Find("Decisions")->GetComponent<Decisions>();
    for (int32_t n = 0; n <= decisions.maxProgress; ++n) {
        for (const char* answer : {"Yes", "No"}) {
            const int32_t outcomes = std::string(answer) == "Yes"
                                         ? decisions.maxYesText[static_cast<size_t>(n)]
                                         : decisions.maxNoText[static_cast<size_t>(n)];
            // The outcome is drawn at random: enough tries to meet each of them.
            for (int i = 0; i < 4 * std::max(outcomes, 1); ++i) {
                record().actualDecision = n;
                record().actualAttention = record().actualCash = 1e12;
                decisions.TakeDecision(answer);
                ASSERT_EQ(record().actualDecision, n + 1);
                ASSERT_NE(Told(), "");
                ExpectHonest("decision " + std::to_string(n) + " " + answer);
                CloseMessages();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, AmountMessagesTest, ::testing::Values("en", "pl"));
