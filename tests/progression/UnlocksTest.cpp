/*
 * Plays the unlock schedule through whole games and checks the player's record, the panels and the
 * spawned creatures afterwards. A case writes a save if it needs one, starts the game at a chosen
 * UTC moment and looks at the result after one or more frames; some then move the clock or edit
 * the live record between frames. The save has to be written before StartGame, which loads it.
 * Much depends on shared panel state: rank raises, introduction steps and timed messages wait
 * while a panel is open, so tests close panels to let the next one through. Each StartGame or
 * Restart builds a new scene and sets the fixture's pointers again, so an object found in an
 * earlier game must not be used after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Random.h"
#include "progression/RankRules.h"
#include "progression/UnlocksFixture.h"

using namespace platform;

using UnlocksTest = UnlocksFixture;

namespace {

// The requirements of the rule for rank r, met exactly.
void MeetRule(PlayerStatsInstance& s, int rank) {
    // Touches only the fields the rule reads, so a test can then lower one of them and know that
    // the others still hold exactly.
    const RankRules::Rule& rule = RankRules::ForRank(rank);
    s.actualRank = rank;
    s.actualAttention = rule.attention;
    s.workProgress[rule.workIndex] = rule.workDone;
    s.deletedAccounts = rule.deletedAccounts;
}

}  // namespace

// Expected values are written out here instead of being read from RankRules, so a changed rule
// fails this test; the tests below that use ForRank would follow the change.
TEST_F(UnlocksTest, EachRankRuleHoldsAtEqualityAndGrantsItsBonus) {
    struct Case {
        int rank;
        double attention;
        int workIndex, work, deleted;
        float bonus;
        int days;
    };
    // The ladder as the game promises it.
    const Case cases[] = {
        {0, 100000, 0, 10, 0, 0.1f, 1},       {1, 1000000000, 1, 10, 0, 0.3f, 2},
        {2, 1000000000, 2, 5, 1, 0.4f, 3},    {3, 10000000000.0, 3, 3, 2, 1.2f, 0},
        {4, 1000000000000.0, 4, 2, 3, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        WriteSaveWith([&](PlayerStatsInstance& s) {
            s.actualRank = c.rank;
            s.actualAttention = c.attention;
            s.workProgress[c.workIndex] = c.work;
            s.deletedAccounts = c.deleted;
            s.clickAttentionBooster = 1.5f;
            s.idleAttentionBooster = 2.25f;
            s.maxIdeGainDay = 4;
        });
        // One frame is enough for the raise. The default moment, noon on 10 March, brings no
        // calendar message that could replace the rank text.
        StartGame();
        EXPECT_EQ(record().actualRank, c.rank + 1);
        // Exact float comparison: at rank 4 the click booster goes from 1.5 to 3.5 and the idle
        // booster from 2.25 to 4.25, so the bonus is added, not multiplied.
        EXPECT_EQ(record().clickAttentionBooster, 1.5f + c.bonus);
        EXPECT_EQ(record().idleAttentionBooster, 2.25f + c.bonus);
        EXPECT_EQ(record().maxIdeGainDay, 4 + c.days);
        EXPECT_TRUE(informationPanel->activeSelf());
        // The message is numbered by the rank being left: rising from 0 to 1 shows
        // RankInformation0.
        EXPECT_EQ(information->text, "[RankInformation" + std::to_string(c.rank) + "]");
    }
}

TEST_F(UnlocksTest, EachRankRuleFailsWhenAnyRequirementIsShortByTheSmallestStep) {
    for (int rank = 0; rank < RankRules::kHighestRank; ++rank) {
        const RankRules::Rule& rule = RankRules::ForRank(rank);
        // Each pass spoils one requirement of a rule that is otherwise met: 0 is attention, 1 is
        // work, 2 is deleted accounts.
        for (int missing = 0; missing < 3; ++missing) {
            // Ranks 0 and 1 ask for no deleted accounts, so there is nothing to fall short of and
            // the count would become -1.
            if (missing == 2 && rule.deletedAccounts == 0) continue;
            SCOPED_TRACE(testing::Message() << "rank " << rank << " missing " << missing);
            WriteSaveWith([&](PlayerStatsInstance& s) {
                MeetRule(s, rank);
                // The next double below the threshold, which catches a comparison that rounds or
                // converts to a narrower type.
                if (missing == 0) s.actualAttention = std::nextafter(rule.attention, 0.0);
                if (missing == 1) s.workProgress[rule.workIndex] -= 1;
                if (missing == 2) s.deletedAccounts -= 1;
            });
            StartGame();
            // With the frame inside StartGame this makes three updates, so a raise that came late
            // would be seen too.
            driver->RunFrames(2);
            EXPECT_EQ(record().actualRank, rank);
            EXPECT_FALSE(informationPanel->activeSelf());
        }
    }
}

// The record meets the highest value of every requirement from the start, so only the open panel
// limits the pace. Reaching the top also shows that a raise does not use up the attention, since
// the last rule needs all of it.
TEST_F(UnlocksTest, ASaveMeetingEveryRuleRisesOneRankPerFrameAndOnlyWhileNoPanelIsOpen) {
    WriteSaveWith([](PlayerStatsInstance& s) {
        s.actualAttention = 1000000000000.0;
        s.workProgress = {10, 10, 5, 3, 2};
        s.deletedAccounts = 3;
    });
    StartGame();
    // Follows the record's booster from its starting value of 1 and must stay a float, because the
    // comparisons below are exact.
    float booster = 1.0f;
    for (int rank = 1; rank <= RankRules::kHighestRank; ++rank) {
        // float + float: adding the double constants instead gives 1.39999998 at rank 2, not 1.4000001.
        booster += RankRules::ForRank(rank - 1).boosterBonus;
        EXPECT_EQ(record().actualRank, rank);
        EXPECT_EQ(record().clickAttentionBooster, booster);
        EXPECT_EQ(record().idleAttentionBooster, booster);
        // The guard counts open panels: the rank message is the only one.
        EXPECT_EQ(guard(), 1);
        driver->RunFrames(3);  // the open rank message holds the next raise back
        EXPECT_EQ(record().actualRank, rank);
        ClosePanels();
        // This frame makes the next raise, which the following pass checks. After the last pass it
        // runs at the highest rank, where nothing is left to grant.
        driver->RunFrames(1);
    }
    EXPECT_EQ(record().actualRank, 5);
    EXPECT_EQ(guard(), 0);  // at the top no rule applies and nothing opens
    EXPECT_EQ(record().clickAttentionBooster, booster);
    EXPECT_EQ(record().idleAttentionBooster, booster);
    // One day at the start plus the bonuses 1, 2, 3, 0 and 0 of the five raises.
    EXPECT_EQ(record().maxIdeGainDay, 1 + 6);
}

TEST_F(UnlocksTest, AnyOpenPanelHoldsTheRankBack) {
    WriteSaveWith([](PlayerStatsInstance& s) { MeetRule(s, 0); });
    // Loads the scene without running a frame, which leaves room to open a panel before the first
    // update could raise the rank.
    StartGame(LocalUnix(2026, 3, 10), false);
    informationPanel->SetActive(true);  // a message already waiting when the first frame runs
    driver->RunFrames(5);
    EXPECT_EQ(record().actualRank, 0);
    informationPanel->SetActive(false);
    driver->RunFrames(1);
    EXPECT_EQ(record().actualRank, 1);
}

// No save is written, so the introduction begins at step 0. actualInformation holds the next step
// to show and grows as a step is shown, not when its panel is closed.
TEST_F(UnlocksTest, TheIntroductionRunsOneStepPerClosedPanelAndGreetsAKnownNick) {
    StartGame();
    EXPECT_TRUE(characterPanel->activeSelf());
    EXPECT_FALSE(informationPanel->activeSelf());
    EXPECT_EQ(information->text, "[Information0]");  // written while the information panel stays hidden
    EXPECT_EQ(record().actualInformation, 1);
    // The open character panel holds step 1 back, however many frames pass.
    driver->RunFrames(3);
    EXPECT_EQ(record().actualInformation, 1);

    // The nick is looked up as a key of the text table. "admin" is one of its keys, so the
    // greeting ends in "[admin]".
    record().characterNick = "admin";
    characterPanel->SetActive(false);  // the character was created
    driver->RunFrames(1);
    EXPECT_TRUE(informationPanel->activeSelf());
    EXPECT_EQ(information->text, "[Information1]  [admin]");
    EXPECT_EQ(record().actualInformation, 2);

    ClosePanels();
    driver->RunFrames(1);
    EXPECT_EQ(information->text, "[Information2]");
    EXPECT_EQ(record().actualInformation, 3);

    ClosePanels();
    // Step 3 is past the last text: with all panels closed the count stays and nothing opens.
    driver->RunFrames(3);
    EXPECT_FALSE(informationPanel->activeSelf());
    EXPECT_EQ(record().actualInformation, 3);
}

// Step 1 joins its text, two spaces and the entry found under the nick. Without an entry the last
// part is empty, but the spaces remain.
TEST_F(UnlocksTest, ANickWithoutAnEntryGetsOnlyTheTwoSpaces) {
    WriteSaveWith([](PlayerStatsInstance& s) {
        s.actualInformation = 1;
        s.characterNick = "zenek";
    });
    StartGame();
    EXPECT_EQ(information->text, "[Information1]  ");
}

// The step was already counted when its message opened, so the save holds 2 and the next launch
// goes on with Information2 instead of repeating Information1.
TEST_F(UnlocksTest, AnInterruptedIntroductionResumesAfterARestart) {
    StartGame();
    record().characterNick = "admin";
    characterPanel->SetActive(false);
    driver->RunFrames(1);
    ASSERT_EQ(record().actualInformation, 2);
    Restart(LocalUnix(2026, 3, 10, 13));  // quit with the first message still open
    EXPECT_FALSE(characterPanel->activeSelf());
    EXPECT_TRUE(informationPanel->activeSelf());
    EXPECT_EQ(information->text, "[Information2]");
    EXPECT_EQ(record().actualInformation, 3);
}

// With no save written, the second launch is again a first one: the count goes from 0 to 1 and the
// character panel opens once more.
TEST_F(UnlocksTest, QuittingDuringCharacterCreationStartsTheIntroductionOver) {
    StartGame();
    ASSERT_TRUE(characterPanel->activeSelf());
    Restart(LocalUnix(2026, 3, 10, 13));  // nothing is saved while the character panel is open
    EXPECT_TRUE(characterPanel->activeSelf());
    EXPECT_EQ(record().actualInformation, 1);
}

// The stored day of the month is only tested for being different, and a difference adds exactly
// one day whatever its size. 0 is no calendar day, so it differs from any date.
TEST_F(UnlocksTest, NewDaysAreCountedByTheDayOfTheMonth) {
    struct Case {
        int lastPlayDay;
        int64_t now;
        int daysAfter;
    };
    const Case cases[] = {
        {0, LocalUnix(2026, 3, 5), 1},   // first start ever
        {4, LocalUnix(2026, 3, 5), 1},   // the next day
        {5, LocalUnix(2026, 3, 5), 0},   // the same day
        {5, LocalUnix(2026, 6, 5), 0},   // the 5th of another month counts as the same day
        {28, LocalUnix(2026, 3, 1), 1},  // many days later, still one more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastPlayDay);
        WriteSaveWith([&](PlayerStatsInstance& s) {
            s.lastPlayDay = c.lastPlayDay;
            s.daysPlayed = 7;
        });
        StartGame(c.now);
        EXPECT_EQ(record().daysPlayed, 7 + c.daysAfter);
        EXPECT_EQ(record().lastPlayDay, CivilFromUnix(c.now).day);
    }
}

TEST_F(UnlocksTest, TwoStartsOnOneDayCountOneDayAndTheNextDayOneMore) {
    // Even an unchanged record matters here: it puts the player past the introduction. Otherwise
    // the character panel would open and keep Restart from saving the day count.
    WriteSaveWith([](PlayerStatsInstance&) {});
    StartGame(LocalUnix(2026, 3, 5, 8));
    EXPECT_EQ(record().daysPlayed, 1);
    Restart(LocalUnix(2026, 3, 5, 22));
    EXPECT_EQ(record().daysPlayed, 1);
    // Five seconds after midnight is enough: the date counts, not the hours since the last launch.
    Restart(LocalUnix(2026, 3, 6, 0, 0, 5));
    EXPECT_EQ(record().daysPlayed, 2);
}

TEST_F(UnlocksTest, OneOffCreaturesComeOncePerSaveAtTheirSpot) {
    struct Case {
        double cash, attention;
        std::vector<std::string> expected;
    };
    // The thresholds are 5000 and 10000 cash for the orange and satan, and 1000000 and 100000000
    // attention for the onion and donut. The first row lies just below the lowest of each pair,
    // and the last shows that attention alone is enough for its two.
    const Case cases[] = {
        {4999.99, 999999, {}},
        {5000, 0, {"orange"}},
        {10000, 1000000, {"orange", "satan", "onion"}},
        {0, 100000000, {"onion", "donut"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        WriteSaveWith([&](PlayerStatsInstance& s) {
            s.actualCash = c.cash;
            s.actualAttention = c.attention;
        });
        StartGame();
        for (const char* name : {"orange", "satan", "onion", "donut"}) {
            bool due = std::find(c.expected.begin(), c.expected.end(), name) != c.expected.end();
            auto copies = Spawned(name);
            ASSERT_EQ(copies.size(), due ? 1u : 0u) << name;
            if (!due) continue;
            // The spawn sets x and y but keeps the template's z of 3, and turns the template's 45
            // degrees back to 0.
            EXPECT_EQ(copies[0]->transform.position, (Vec3{-0.14f, 0.17f, kTemplateZ}));
            EXPECT_EQ(copies[0]->transform.rotation, 0);
        }
        // These flags are saved and keep a creature from returning, so each has to follow its own
        // threshold.
        EXPECT_EQ(record().showedOrange, c.cash >= 5000);
        EXPECT_EQ(record().showedSatan, c.cash >= 10000);
        EXPECT_EQ(record().showedOnion, c.attention >= 1000000);
        EXPECT_EQ(record().showedDonut, c.attention >= 100000000);
        // A rank message may have opened; close it so that the save is written on quit.
        ClosePanels();
        // Cash and attention still meet the thresholds on the next day, so only the saved flags
        // can keep the creatures away.
        Restart(LocalUnix(2026, 3, 11));
        for (const char* name : {"orange", "satan", "onion", "donut"})
            EXPECT_TRUE(Spawned(name).empty()) << name;
    }
}

TEST_F(UnlocksTest, TheOccasionalVisitorIsTheCosmonautBeforeSixAndTheSkeletonAfter) {
    // The visitor is the first draw of the game: find seeds whose first draw is the lucky 10 or not.
    uint32_t lucky = 0, unlucky = 0;
    // 0 means not found yet, so the search starts at seed 1. It ends once both kinds are known and
    // keeps the latest seed of each. A new draw placed before the visitor's in the game would make
    // these seeds meaningless.
    for (uint32_t s = 1; !lucky || !unlucky; ++s) {
        Random random(s);
        (random.Range(0, 25) == 10 ? lucky : unlucky) = s;
    }
    struct Case {
        uint32_t seed;
        int hour;
        const char* expected;
    };
    // The starts are at 59 minutes and 58 seconds, so the first row is 05:59:58, still the
    // cosmonaut's time, while the second is well inside the skeleton's.
    const Case cases[] = {
        {lucky, 5, "cosmonaut"}, {lucky, 6, "skeleton"}, {lucky, 0, "cosmonaut"}, {unlucky, 5, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        // StartGame seeds the engine from this field, so it has to be set first.
        seed = c.seed;
        StartGame(LocalUnix(2026, 3, 10, c.hour, 59, 58));
        EXPECT_EQ(Spawned("cosmonaut").size(),
                  c.expected && std::string(c.expected) == "cosmonaut" ? 1u : 0u);
        EXPECT_EQ(Spawned("skeleton").size(), c.expected && std::string(c.expected) == "skeleton" ? 1u : 0u);
    }
    seed = lucky;
    StartGame(LocalUnix(2026, 3, 10, 5));
    EXPECT_EQ(Spawned("cosmonaut").at(0)->transform.position, (Vec3{10.45f, 3.0f, kTemplateZ}));
    StartGame(LocalUnix(2026, 3, 10, 6));
    EXPECT_EQ(Spawned("skeleton").at(0)->transform.position, (Vec3{7.58f, 0.59f, kTemplateZ}));
}

TEST_F(UnlocksTest, TheBirdComesInTheMorningOncePerDayWhileJokesRemain) {
    struct Case {
        int hour;
        int birdDay;
        int birdJoke;
        bool comes;
    };
    // The bird comes in hours 6 and 7. Joke 14 equals the fixture's maxBird and is still told; 15
    // is past the end. birdDay is compared with the day of the month, here 10.
    const Case cases[] = {
        {6, 0, 0, true},   {7, 9, 14, true},  {5, 0, 0, false},
        {8, 0, 0, false},  {6, 10, 0, false},  // already pressed today (the 10th)
        {6, 0, 15, false},                     // every joke told
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << " " << c.birdDay << " " << c.birdJoke);
        WriteSaveWith([&](PlayerStatsInstance& s) {
            s.actualBirdDay = c.birdDay;
            s.birdJoke = c.birdJoke;
        });
        StartGame(LocalUnix(2026, 3, 10, c.hour, 30));
        auto birds = Spawned("bird");
        ASSERT_EQ(birds.size(), c.comes ? 1u : 0u);
        if (c.comes) {
            EXPECT_EQ(birds[0]->transform.position, (Vec3{11.8f, 2.57f, kTemplateZ}));
        }
    }
}

TEST_F(UnlocksTest, StartMessagesThePrestigeTipAndTheCalendar) {
    struct Case {
        int64_t now;
        int shop5, deleted;
        const char* text;  // nullptr: no message
    };
    // The tip needs at least 400 in shopProgress[5] and no deleted account, so 399 or a single
    // deletion stops it. Its two leading spaces are part of the expected text.
    const Case cases[] = {
        {LocalUnix(2026, 3, 10), 400, 0, "  [PrestigeTip]"},
        {LocalUnix(2026, 3, 10), 399, 0, nullptr},
        {LocalUnix(2026, 3, 10), 400, 1, nullptr},
        {LocalUnix(2026, 4, 1), 0, 0, "[pluskwa42]"},
        {LocalUnix(2026, 12, 21), 0, 0, "[CosmonautDay]"},
        {LocalUnix(2026, 4, 1), 500, 0, "[pluskwa42]"},  // the calendar text replaces the tip
        {LocalUnix(2026, 5, 1), 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        WriteSaveWith([&](PlayerStatsInstance& s) {
            s.shopProgress[5] = c.shop5;
            s.deletedAccounts = c.deleted;
        });
        StartGame(c.now);
        EXPECT_EQ(informationPanel->activeSelf(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(information->text, c.text);
        }
    }
    // The tip has no flag: it comes at every start while its condition holds.
    WriteSaveWith([](PlayerStatsInstance& s) { s.shopProgress[5] = 400; });
    StartGame();
    ClosePanels();
    // The restart creates a new information text, so the tip read below was written by this launch
    // and is not left over from the one before.
    Restart(LocalUnix(2026, 3, 11));
    EXPECT_EQ(information->text, "  [PrestigeTip]");
}

TEST_F(UnlocksTest, FeatureControlsAppearAsTheirConditionsAreMetEvenWithAPanelOpen) {
    WriteSaveWith([](PlayerStatsInstance& s) {
        // One past the fixture's maxQuest of 10, while the idle gain of 0.99 lies just under the
        // 1.0 that the daily reward waits for.
        s.actualQuest = 11;
        s.actualAttenionIdleGain = 0.99;
    });
    StartGame();
    // Stays open to the end of the test, so the controls that appear below do so despite the guard
    // that holds messages back.
    informationPanel->SetActive(true);
    driver->RunFrames(1);
    EXPECT_FALSE(quest->activeSelf());  // every quest claimed
    EXPECT_FALSE(risik->activeSelf());
    EXPECT_FALSE(dailyReward->activeSelf());
    EXPECT_FALSE(question->activeSelf());

    // The live record is edited, not the save: the conditions are read again during play, so no
    // restart is needed.
    record().actualRank = 1;
    record().actualAttenionIdleGain = 1.0;
    driver->RunFrames(1);
    EXPECT_TRUE(risik->activeSelf());
    EXPECT_TRUE(dailyReward->activeSelf());
    EXPECT_FALSE(question->activeSelf());  // the quiz is Polish only

    record().gameLanguage = "pl";
    driver->RunFrames(1);
    EXPECT_TRUE(question->activeSelf());
}

TEST_F(UnlocksTest, DailyControlsWaitForAnotherDayAndTheQuizForQuestionsLeft) {
    struct Case {
        int rewardDay, answerDay, question;
        bool reward, quiz;
    };
    // Both days are compared with the 10th, the default start. Question 29 equals the fixture's
    // maxQuestion and is still offered, so the limit is inclusive.
    const Case cases[] = {
        {10, 10, 0, false, false},  // both used today (the 10th)
        {9, 9, 29, true, true},     // the last question is still offered
        {9, 9, 30, true, false},    // past the last question
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        WriteSaveWith([&](PlayerStatsInstance& s) {
            s.actualAttenionIdleGain = 5;
            s.dailyRewardDay = c.rewardDay;
            s.questionAnswerDay = c.answerDay;
            s.actualQuestion = c.question;
        });
        StartGame();
        record().gameLanguage = "pl";  // after the manager's start has applied the stored language
        driver->RunFrames(1);
        EXPECT_TRUE(quest->activeSelf());
        EXPECT_EQ(dailyReward->activeSelf(), c.reward);
        EXPECT_EQ(question->activeSelf(), c.quiz);
    }
}

TEST_F(UnlocksTest, TheSpecialHourAndTheTrollComeOncePerLaunchAndOnlyWithNoPanelOpen) {
    WriteSaveWith([](PlayerStatsInstance&) {});
    StartGame(LocalUnix(2026, 3, 10, 21, 37, 0));
    EXPECT_EQ(information->text, "[SpecialHour]");
    ClosePanels();
    // Emptied so that a second message within the same minute would show up in the text; closing
    // the panel alone leaves the old words in place.
    information->text.clear();
    driver->SetClock(LocalUnix(2026, 3, 10, 21, 37, 30));
    driver->RunFrames(2);
    EXPECT_EQ(information->text, "");

    // A panel open for the whole minute skips the message.
    StartGame(LocalUnix(2026, 3, 10, 21, 36, 59), false);
    informationPanel->SetActive(true);
    driver->RunFrames(1);
    // The last second of the minute, with the panel still open. By the time it closes at 21:38:00
    // the moment has passed, and the message is not made up for later.
    driver->SetClock(LocalUnix(2026, 3, 10, 21, 37, 59));
    driver->RunFrames(1);
    driver->SetClock(LocalUnix(2026, 3, 10, 21, 38, 0));
    ClosePanels();
    driver->RunFrames(1);
    EXPECT_EQ(information->text, "");

    StartGame(LocalUnix(2026, 3, 10, 6, 0, 0));
    ASSERT_EQ(Spawned("troll").size(), 1u);
    EXPECT_EQ(Spawned("troll")[0]->transform.position, (Vec3{0.35f, 0.35f, kTemplateZ}));
    // Still within 06:00, so the count of one shows that the troll is not spawned again by each
    // frame of that minute.
    driver->SetClock(LocalUnix(2026, 3, 10, 6, 0, 40));
    driver->RunFrames(2);
    EXPECT_EQ(Spawned("troll").size(), 1u);
}

TEST_F(UnlocksTest, NightClicksCountDoubleFromOneToSixAndKeepTheirFactorWhileAPanelIsOpen) {
    struct Case {
        int hour, minute, second;
        float multiplier;
    };
    // The hours themselves are NightRulesTest's table; here the frame sets the record's factor.
    const Case cases[] = {{0, 59, 59, 1.0f}, {1, 0, 0, 2.0f}, {6, 0, 0, 1.0f}};
    WriteSaveWith([](PlayerStatsInstance&) {});
    StartGame();
    for (const Case& c : cases) {
        driver->SetClock(LocalUnix(2026, 3, 10, c.hour, c.minute, c.second));
        // Needed between the moments: at 01:00:00 the night announcement opens a panel, and left
        // open it would keep the factor at 2 when the clock reaches 06:00.
        ClosePanels();
        driver->RunFrames(1);
        EXPECT_EQ(record().nightClickMultipler, c.multiplier) << c.hour << ":" << c.minute;
    }
    driver->SetClock(LocalUnix(2026, 3, 10, 2));
    ClosePanels();
    driver->RunFrames(1);
    informationPanel->SetActive(true);
    driver->SetClock(LocalUnix(2026, 3, 10, 7));
    driver->RunFrames(1);
    // Seven o'clock is outside the night, yet the factor set at two stays, because the update does
    // not reach it while a panel is open.
    EXPECT_EQ(record().nightClickMultipler, 2.0f);
}

TEST_F(UnlocksTest, TheNightAnnouncementComesInTheFirstThreeMinutesAfterOneOnce) {
    struct Case {
        int minute, second;
        bool announced;
    };
    // The window runs from 01:00:00 to 01:02:59, and 01:03:00 is already too late.
    const Case cases[] = {{0, 0, true}, {2, 59, true}, {3, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minute);
        WriteSaveWith([](PlayerStatsInstance&) {});
        StartGame(LocalUnix(2026, 3, 10, 1, c.minute, c.second));
        EXPECT_EQ(informationPanel->activeSelf(), c.announced);
        if (!c.announced) continue;
        const std::string prefix = "[NightModeInformation][NightModeEvent";
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // text begins with the prefix.
        ASSERT_EQ(information->text.rfind(prefix, 0), 0u) << information->text;
        // stoi stops at the closing bracket, so "7]" gives 7. The remark is random, so only its
        // range is checked, which matches the table's NightModeEvent0 to 12.
        int remark = std::stoi(information->text.substr(prefix.size()));
        EXPECT_GE(remark, 0);
        EXPECT_LE(remark, 12);
        ClosePanels();
        information->text.clear();
        driver->RunFrames(2);
        EXPECT_EQ(information->text, "");  // once per launch
    }
}

TEST_F(UnlocksTest, TheNightListShowsInTheFirstTwoSecondsOfEachNightHour) {
    struct Case {
        int hour, minute, second;
        bool shown;
    };
    // The moments themselves are NightRulesTest's table; here the frame shows the list at them.
    const Case cases[] = {{1, 0, 0, true}, {2, 0, 1, true}, {3, 0, 2, false}, {6, 0, 0, false}};
    WriteSaveWith([](PlayerStatsInstance&) {});
    StartGame(LocalUnix(2026, 3, 10, 12));
    // All moments belong to one launch, so unlike the announcement the list can come again: it
    // shows at one and once more at two.
    for (const Case& c : cases) {
        // Hidden by hand, so a list seen afterwards was shown by this very frame and not by an
        // earlier one.
        nightList->SetActive(false);
        ClosePanels();
        driver->SetClock(LocalUnix(2026, 3, 10, c.hour, c.minute, c.second));
        driver->RunFrames(1);
        EXPECT_EQ(nightList->activeSelf(), c.shown) << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST_F(UnlocksTest, PressingTheNightListPaysTwentyMinutesOfBasicIdleGain) {
    WriteSaveWith([](PlayerStatsInstance& s) {
        s.actualAttention = 10;
        s.actualAttenionIdleGain = 2.5;
        s.idleAttentionBooster = 1.1f;
        s.studyProgress[9] = 1;  // the click bot changes nothing here
    });
    StartGame(LocalUnix(2026, 3, 10, 12));
    // At noon the schedule does not show the list, so the test does, and then opens a panel to try
    // the refused press first.
    nightList->SetActive(true);
    informationPanel->SetActive(true);
    double before = record().actualAttention;  // the first tick has paid already
    Unlocks::Instance->NightList();            // another panel is open: nothing
    EXPECT_TRUE(nightList->activeSelf());
    EXPECT_EQ(record().actualAttention, before);

    ClosePanels();
    Unlocks::Instance->NightList();
    // 2.5 a second times the booster for 1200 seconds is about 3300. The booster is widened from
    // float first, as 1.1f is not exactly 1.1 and the result is compared exactly.
    double prize = 2.5 * static_cast<double>(1.1f) * 1200.0;
    // No frame runs between reading the old amount and this check, so no idle tick is mixed into
    // the difference.
    EXPECT_EQ(record().actualAttention, before + prize);
    EXPECT_FALSE(nightList->activeSelf());
    EXPECT_TRUE(informationPanel->activeSelf());
    const std::string& text = information->text;
    EXPECT_EQ(text.rfind("[NightList]\n<color='orange'>", 0), 0u) << text;
    // The name is drawn from the table's "ann,bob" and the remark's number is random too, so
    // either name is accepted and the number is left open.
    bool knownUser = text.find("'>ann: </color>[NightModeCheck") != std::string::npos ||
                     text.find("'>bob: </color>[NightModeCheck") != std::string::npos;
    EXPECT_TRUE(knownUser) << text;
    std::string tail =
        "]\n<color='lime'><b>+</b></color> <color='orange'>" + GameManagear::FormatNumber(prize, true) +
        " [Attention]</color>";
    // Stops the test here if the text is shorter than the tail: the unsigned subtraction below
    // would wrap around and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(UnlocksTest, TheFaceBonusNeedsTenCollectedFacesAndComesOnce) {
    struct Case {
        int faces;
        bool alreadyGiven;
        bool granted;
    };
    const Case cases[] = {{9, false, false}, {10, false, true}, {24, false, true}, {24, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faces);
        WriteSaveWith([&](PlayerStatsInstance& s) {
            // Every fourth entry is set, so 24 faces reach index 92. The bonus has to count faces
            // across the whole collection and cannot rely on the first ten entries.
            for (int i = 0; i < c.faces; ++i) s.lennyUnlock[static_cast<size_t>(i * 4)] = 1;
            s.givedLennyBoost = c.alreadyGiven;
            s.actualAttenionIdleGain = 1.5;
            s.actualAttentionClickGain = 2;
        });
        StartGame();
        // The bonus adds 3 to each gain, 1.5 to 4.5 and 2 to 5. It is the same for 10 faces as for
        // 24, and the saved flag keeps it from being added again.
        EXPECT_EQ(record().actualAttenionIdleGain, c.granted ? 4.5 : 1.5);
        EXPECT_EQ(record().actualAttentionClickGain, c.granted ? 5 : 2);
        EXPECT_EQ(record().givedLennyBoost, c.granted || c.alreadyGiven);
    }
}
