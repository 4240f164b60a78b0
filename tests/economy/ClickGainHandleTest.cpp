/*
 * Presses the click object in a running scene and checks the record, the sounds and the spawned
 * objects. A test puts values into save before StartGame or into record() after it, calls Press,
 * then reads the lists of effects, observers and drops that the fixture gathers. Tests that loop
 * over cases destroy the driver at the end of each case and count on StartGame to begin again with
 * empty lists. Outcomes that hang on random draws are checked either over enough presses for the
 * counts to settle, or against a second generator run from the same seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "economy/EconomyFixture.h"
#include "platform/Random.h"
#include "shell/FloatingText.h"

using ClickGainHandleTest = EconomyFixture;

TEST_F(ClickGainHandleTest, FreshGameCountsThePressPlaysAKeyAndSparksAtTheObject) {
    StartGame();
    record().sfxVolume = 0.4f;
    Press();
    EXPECT_EQ(record().actualClicks, 1);
    EXPECT_EQ(record().actualAttention, 1.0);
    ASSERT_FALSE(sounds().empty());
    // The key's number is drawn at random, so only the start of the clip name is certain; rfind
    // from position 0 is a prefix test.
    EXPECT_EQ(sounds().front().clip.rfind("key", 0), 0u);
    EXPECT_FLOAT_EQ(sounds().front().volume, 0.4f);
    ASSERT_EQ(clickEffects.size(), 1u);
    // Spawned in the world (not on the canvas), where the object is.
    EXPECT_EQ(clickEffects[0].object->parent(), nullptr);
    // World units as they are, without the factor kCanvasPixelsPerUnit that effects on the canvas
    // need.
    EXPECT_FLOAT_EQ(clickEffects[0].object->transform.position.x, 0.5f);
    EXPECT_FLOAT_EQ(clickEffects[0].object->transform.position.y, -0.3f);
    EXPECT_FLOAT_EQ(clickEffects[0].object->transform.position.z, 0);
}

TEST_F(ClickGainHandleTest, BlockedPressesChangeNothingAndMakeNoSoundOrEffect) {
    struct Case {
        const char* what;
        bool panelOpen;
        // Level of study 9; above zero the click bot works and presses by hand stop counting.
        int study9;
    };
    for (Case c : {Case{"a panel is open", true, 0}, Case{"the click bot works", false, 1}}) {
        StartGame();
        record().studyProgress[9] = c.study9;
        otherPanel->SetActive(c.panelOpen);
        // Cleared after the panel is set, so that whatever the start or the panel played is not
        // taken for the sound of a press.
        sounds().clear();
        PlayerStatsInstance before = record();
        // Enough presses for each step to show if it ran: the cash draw wins about 12 times in
        // 300, and the 50th, 100th and 150th clicks would bring observers.
        for (int i = 0; i < 300; ++i) Press();
        EXPECT_EQ(record(), before) << c.what;
        EXPECT_TRUE(sounds().empty()) << c.what;
        EXPECT_TRUE(clickEffects.empty() && moneyEffects.empty() && specialEffects.empty() &&
                    observers.empty())
            << c.what;
        driver.reset();
    }
}

// Exact equality is meant here: the expected values multiply the same doubles in the same order as
// the game, so a changed order or a product taken in float can fail the test.
TEST_F(ClickGainHandleTest, GainIsClickGainTimesNightTimesBoosterAndOneAndAHalfForASpecialPress) {
    struct Case {
        double clickGain;
        float night, booster;
        int rank;
        double normal, special;
    };
    // Second row: 10 * 2 * 1.5 = 30, and a special press pays 30 * 1.5 = 45. The first row is at
    // rank 0, where no press is special, so both of its values are 1.
    const Case cases[] = {
        {1.0, 1, 1, 0, 1, 1},
        {10, 2, 1.5f, 1, 30, 45},
        // Taken left to right in double precision, the float factors widened one by one.
        {3.3, 2, 1.1f, 2, 3.3 * 2.0 * static_cast<double>(1.1f), 3.3 * 2.0 * static_cast<double>(1.1f) * 1.5},
        {0.7, 1, 1.3f, 1, 0.7 * static_cast<double>(1.3f), 0.7 * static_cast<double>(1.3f) * 1.5},
    };
    for (const Case& c : cases) {
        StartGame();
        record().actualAttentionClickGain = c.clickGain;
        record().nightClickMultipler = c.night;
        record().clickAttentionBooster = c.booster;
        record().actualRank = c.rank;
        int normal = 0, special = 0;
        // At one special press in 30, 600 presses give about 20, so a run without a single one is
        // next to impossible.
        for (int i = 0; i < 600; ++i) {
            // Set back to zero before each press, so that the total afterwards is the gain itself,
            // without rounding from adding it to a larger number.
            record().actualAttention = 0;
            size_t specialsBefore = specialEffects.size();
            Press();
            // The record does not tell which kind of press it was; a new special effect does.
            bool wasSpecial = specialEffects.size() > specialsBefore;
            EXPECT_EQ(record().actualAttention, wasSpecial ? c.special : c.normal)
                << c.clickGain << " press " << i;
            (wasSpecial ? special : normal)++;
        }
        EXPECT_GT(normal, 0);
        if (c.rank >= 1) {
            EXPECT_GT(special, 0) << "one press in 30 is special from rank 1 on";
        } else {
            EXPECT_EQ(special, 0) << "no special gain at rank 0";
        }
        driver.reset();
    }
}

TEST_F(ClickGainHandleTest, SpecialGainEffectGoesOnTheCanvasAtThePressPoint) {
    StartGame();
    record().actualRank = 1;
    // Ends at the first special effect; 600 is only a cap that keeps the loop finite if none ever
    // comes.
    for (int i = 0; i < 600 && specialEffects.empty(); ++i) Press();
    ASSERT_FALSE(specialEffects.empty());
    platform::GameObject& effect = *specialEffects[0].object;
    EXPECT_EQ(effect.parent(), canvas);
    // The press point is (0.5, -0.3) in world units, and a child of the canvas is placed in canvas
    // pixels, hence the factor.
    EXPECT_FLOAT_EQ(effect.transform.position.x, 0.5f * platform::kCanvasPixelsPerUnit);
    EXPECT_FLOAT_EQ(effect.transform.position.y, -0.3f * platform::kCanvasPixelsPerUnit);
}

TEST_F(ClickGainHandleTest, DailyClickCashStopsAtTheLimitThatStudyFiveRaises) {
    struct Case {
        int study5;
        int bonuses;  // 25 cash each
    };
    // The bonuses are the limit divided by 25: 500 / 25 = 20, 700 / 25 = 28 and 1100 / 25 = 44.
    for (Case c : {Case{0, 20}, Case{1, 28}, Case{3, 44}}) {
        StartGame();
        record().studyProgress[5] = c.study5;
        // One press in 25 wins the cash draw, so about 240 wins come up, far more than the 44
        // needed to reach the highest limit.
        for (int i = 0; i < 6000; ++i) Press();
        const double limit = 500 + 200 * c.study5;
        EXPECT_EQ(record().actualCash, limit) << c.study5;
        EXPECT_EQ(record().cashEarnedLimit, limit) << c.study5;
        EXPECT_EQ(moneyEffects.size(), static_cast<size_t>(c.bonuses)) << c.study5;
        int coins = 0;
        // The comparison adds 1 for a coin and 0 for another clip.
        for (auto& s : sounds()) coins += s.clip == "coin";
        EXPECT_EQ(coins, c.bonuses) << "no coin sound once the limit is reached";
        driver.reset();
    }
}

TEST_F(ClickGainHandleTest, CashBonusPaysWhileJustBelowTheLimit) {
    StartGame();
    // Despite its name the field holds the cash already earned from clicks today, not the limit.
    record().cashEarnedLimit = 499;  // below 500: one more bonus goes through, past the limit
    // About 80 draws win here, but only the first pays: 499 + 25 = 524 is past the limit and shuts
    // out the rest.
    for (int i = 0; i < 2000; ++i) Press();
    EXPECT_EQ(record().actualCash, 25);
    EXPECT_EQ(record().cashEarnedLimit, 524);
}

TEST_F(ClickGainHandleTest, ObserversComeInFivesOnTheFiftiethHundredthAndHundredFiftiethClick) {
    StartGame();
    // Goes well past 150, so the map below also proves that the 200th click and the later
    // multiples of 50 bring nobody.
    for (int i = 0; i < 400; ++i) Press();
    std::map<int32_t, int> byClick;
    for (auto& o : observers) {
        ++byClick[o.clicks];
        EXPECT_EQ(o.object->parent(), canvas);
        // Whole world units, x in -6..5 and y in -3..2, converted to canvas pixels.
        float x = o.object->transform.position.x / platform::kCanvasPixelsPerUnit;
        float y = o.object->transform.position.y / platform::kCanvasPixelsPerUnit;
        EXPECT_FLOAT_EQ(x, std::round(x));
        EXPECT_FLOAT_EQ(y, std::round(y));
        EXPECT_TRUE(x >= -6 && x <= 5) << x;
        EXPECT_TRUE(y >= -3 && y <= 2) << y;
    }
    EXPECT_EQ(byClick, (std::map<int32_t, int>{{50, 5}, {100, 5}, {150, 5}}));
}

TEST_F(ClickGainHandleTest, PlusDropsFallFromAboveOnlyFromRankOne) {
    StartGame();
    // The same game is pressed 3000 times at each rank; the lists must still be empty when the
    // rank goes up, or the counts below would mix the two.
    for (int i = 0; i < 3000; ++i) Press();
    EXPECT_TRUE(plusDrops.empty()) << "no plus drop at rank 0";
    EXPECT_TRUE(specialEffects.empty());

    record().actualRank = 1;
    for (int i = 0; i < 3000; ++i) Press();
    // About 2 in 101 presses.
    EXPECT_GT(plusDrops.size(), 25u);
    // 3000 * 2 / 101 is about 59 with a spread of about 8, so both bounds lie more than four
    // spreads away and chance hardly ever crosses them.
    EXPECT_LT(plusDrops.size(), 110u);
    for (auto& d : plusDrops) {
        EXPECT_EQ(d.object->parent(), nullptr) << "the drop stays in the world";
        float x = d.object->transform.position.x;
        // The upper end of the draw is left out, so Range(-3, 3) gives -3 to 2.
        EXPECT_TRUE(x == std::round(x) && x >= -3 && x <= 2) << x;
        EXPECT_FLOAT_EQ(d.object->transform.position.y, 9.66f);
        EXPECT_FLOAT_EQ(d.object->transform.position.z, plusDropTemplateZ) << "the template's own depth";
    }
}

// Every draw is made whenever its step is reached, whatever the outcome: a generator seeded alike and
// drawn in the same order predicts each press.
TEST_F(ClickGainHandleTest, DrawsFollowThePressStepsInOrderAtAnyRank) {
    for (int rank : {0, 1}) {
        StartGame();
        record().actualRank = rank;
        // Seeded after the start, so that draws made while the scene was set up cannot put the
        // game and the model out of step.
        driver->engine().random().Seed(2024);
        platform::Random model(2024);
        sounds().clear();
        // 160 presses take in all three observer clicks and stop short of the 200th, which brings
        // none. About 6 cash wins are expected, well under the 20 that fill the daily limit, so
        // the model leaves the limit out.
        for (int press = 1; press <= 160; ++press) {
            size_t money = moneyEffects.size(), special = specialEffects.size(), drops = plusDrops.size();
            Press();
            int key = model.Range(0, 8);
            bool cash = model.Range(0, 25) == 23;
            // The draw stands before the rank test on purpose: with the two swapped, && would skip
            // the draw at rank 0 and every later prediction would be off. The plus drop below
            // follows the same rule.
            bool specialGain = model.Range(0, 30) == 23 && rank >= 1;
            if (press % 50 == 0) {
                // The values are thrown away; the calls only move the model past the draws that
                // the observers used up.
                for (int i = 0; i < 10; ++i) model.Range(-6, 6);  // 5 observers: x then y
            }
            bool drop = model.Range(0, 101) <= 1 && rank >= 1;
            // Drawn only when a drop falls, unlike the draws above, which are made on each press.
            int dropX = drop ? model.Range(-3, 3) : 0;

            // The coin plays after the key, so on a paying press the key is the last sound but
            // one.
            EXPECT_EQ(sounds()[sounds().size() - (cash ? 2 : 1)].clip, "key" + std::to_string(key)) << press;
            EXPECT_EQ(moneyEffects.size() - money, cash ? 1u : 0u) << press;
            EXPECT_EQ(specialEffects.size() - special, specialGain ? 1u : 0u) << press;
            // Must stop the test on a mismatch, since back() below needs a drop in the list.
            ASSERT_EQ(plusDrops.size() - drops, drop ? 1u : 0u) << press;
            if (drop) {
                EXPECT_FLOAT_EQ(plusDrops.back().object->transform.position.x, static_cast<float>(dropX));
            }
        }
        driver.reset();
    }
}

TEST_F(ClickGainHandleTest, ClickJokesComeOnePerPressFromTheirThresholds) {
    StartGame();
    // Jokes 1 and 2 are both due at click 3, yet a press tells only one, so joke 2 waits for press
    // 4.
    click->clickUnlockJoke = {1, 3, 3, 10};
    // The index of the last joke, not a count: jokes 0 to 3 are told and the counter ends at 4.
    click->maxProgress = 3;
    std::vector<std::pair<int, std::string>> shown;
    for (int press = 1; press <= 14; ++press) {
        Press();
        if (informationPanel->activeSelf()) {
            shown.push_back({press, information->text});
            // Left open, the panel would block the next press and the count would stop.
            informationPanel->SetActive(false);  // the player closes it
        }
    }
    std::vector<std::pair<int, std::string>> expected{
        {1, "joke zero"}, {3, "joke one"}, {4, "joke two"}, {10, "joke three"}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(record().actualClickJoke, 4);
    EXPECT_EQ(record().actualClicks, 14);
}

TEST_F(ClickGainHandleTest, AJokeOpensThePanelWhichThenBlocksFurtherPresses) {
    StartGame();
    click->clickUnlockJoke = {1, 2};
    click->maxProgress = 1;
    Press();
    EXPECT_TRUE(informationPanel->activeSelf());
    EXPECT_EQ(record().actualAttention, 1) << "the joke's press still earns";
    // Click 2 would bring the second joke, but the open panel keeps this press from counting, so
    // both counters stay at 1.
    Press();
    EXPECT_EQ(record().actualClicks, 1);
    EXPECT_EQ(record().actualClickJoke, 1);
}

TEST_F(ClickGainHandleTest, TooFewThresholdsEndTheJokesInsteadOfReadingPastTheList) {
    StartGame();
    click->clickUnlockJoke = {1};
    // Allows jokes 0 to 5 while the list has a threshold for joke 0 only; once that is told, the
    // counter stands at 1, just past the list's end.
    click->maxProgress = 5;
    Press();
    // Closed so that the 20 presses below count and really reach the joke step.
    informationPanel->SetActive(false);
    for (int i = 0; i < 20; ++i) Press();
    EXPECT_EQ(record().actualClickJoke, 1);
    EXPECT_FALSE(informationPanel->activeSelf());
}

TEST_F(ClickGainHandleTest, ATapShowsWhatItEarnedOnTheCanvasUnlessGraphicsAreReduced) {
    for (bool reduced : {false, true}) {
        save.lowerSettings = reduced;
        save.actualAttentionClickGain = 12;
        // Set before StartGame, which runs it with the scene at hand; the popup builder has to be
        // in place before the first press.
        extra = [this](platform::Engine&, platform::GameObject&) {
            click->gainPopup = [](platform::GameObject& o) {
                o.name = "GainPopup";
                o.AddComponent<platform::Text>();
            };
        };
        StartGame();
        Press();
        platform::GameObject* popup = driver->FindActive("GainPopup");
        if (reduced) {
            EXPECT_EQ(popup, nullptr);
        } else {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->GetComponent<platform::Text>()->text, "+12.00");
            EXPECT_EQ(popup->parent(), canvas);
            // The number appears at the press point, turned from world units into canvas pixels.
            EXPECT_FLOAT_EQ(popup->transform.position.x, 0.5f * platform::kCanvasPixelsPerUnit);
        }
        driver.reset();
    }
}

// Fast taps add up in a few numbers that never cover each other, and every tap's gain is in exactly one
// of them; taps far apart or slow each get a number of their own.
TEST_F(ClickGainHandleTest, FastTapsAddUpInAFewNumbersThatShowTheWholeGain) {
    using platform::Vec2;
    struct Case {
        const char* what;
        std::vector<Vec2> places;  // world units, tapped in turn
        double interval;           // real seconds between taps
        size_t fewest, most;       // numbers shown for ten taps
        bool fast;                 // numbers alive together must not cover each other
    };
    const Case cases[] = {
        {"ten a second at one place", {{0.5f, -0.3f}}, 0.1, 1, 3, true},
        {"three a second at one place", {{0.5f, -0.3f}}, 0.34, 2, 4, true},
        {"two thumbs five units apart", {{-2, -0.3f}, {3, -0.3f}}, 0.1, 2, 4, true},
        {"ten a second, each 1.5 units right of the last",
         {{-7, 0}, {-5.5f, 0}, {-4, 0}, {-2.5f, 0}, {-1, 0}, {0.5f, 0}, {2, 0}, {3.5f, 0}, {5, 0}, {6.5f, 0}},
         0.1, 10, 10, false},
        {"two a second", {{0.5f, -0.3f}}, 0.5, 10, 10, false},
    };
    for (const Case& c : cases) {
        save.actualAttentionClickGain = 3;
        extra = [this](platform::Engine&, platform::GameObject&) {
            click->gainPopup = [](platform::GameObject& o) {
                o.name = "GainPopup";
                // The overlap check below uses this width of 420 and a height of 100, so numbers
                // one above the other must keep 20 pixels between their boxes.
                o.transform.size = {420, 80};
                o.AddComponent<platform::Text>();
                o.AddComponent<FloatingText>();
            };
        };
        StartGame();
        platform::Scene& scene = driver->scene();
        const double before = record().actualAttention;
        std::map<uint64_t, std::string> shown;  // every number's last text
        // Notes the numbers now on the canvas. Each look overwrites the text stored under a
        // number's id, so a number that has gone keeps the last sum it showed.
        auto look = [&] {
            std::vector<platform::GameObject*> live;
            // A child of the canvas counts only while the scene still finds it by its id.
            for (const auto& o : canvas->children())
                if (o->name == "GainPopup" && scene.FindById(o->id())) live.push_back(o.get());
            for (size_t i = 0; i < live.size(); ++i) {
                shown[live[i]->id()] = live[i]->GetComponent<platform::Text>()->text;
                // Compares each pair once; cases that are not fast skip the check.
                for (size_t j = 0; j < i && c.fast; ++j) {
                    const platform::Vec3 a = live[i]->transform.position, b = live[j]->transform.position;
                    EXPECT_FALSE(std::abs(a.x - b.x) < 420 && std::abs(a.y - b.y) < 100)
                        << c.what << ": two numbers cover each other";
                }
            }
        };
        for (int tap = 0; tap < 10; ++tap) {
            // The places are taken in turn: with two, even taps go to the first and odd taps to
            // the second.
            scene.Press(*clickObject, c.places[static_cast<size_t>(tap) % c.places.size()]);
            look();
            driver->AdvanceRealtime(c.interval);
            // Looks again after the wait, because numbers may have moved or gone in the meantime.
            look();
        }
        double sum = 0;
        for (const auto& [id, text] : shown) {
            ASSERT_EQ(text.rfind('+', 0), 0u) << c.what << ": " << text;
            sum += std::stod(text.substr(1));
        }
        EXPECT_EQ(record().actualAttention - before, 30) << c.what;
        // Ten taps at 3 each. A tap missing from the numbers would bring the sum below 30, and one
        // shown twice would bring it above.
        EXPECT_EQ(sum, 30) << c.what;
        EXPECT_GE(shown.size(), c.fewest) << c.what;
        EXPECT_LE(shown.size(), c.most) << c.what;
        driver.reset();
    }
}
