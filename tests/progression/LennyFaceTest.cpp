/*
 * Builds a closed collection panel with one tile per setup function, opens it, and checks whether
 * each tile looks collected or locked and what the record keeps. The conditions are tested at the
 * moment the panel becomes active, so a test sets the save or the record first and then calls Open
 * or Reopen. A face once collected is marked in lennyUnlock and from then on no longer depends on
 * its condition. Pressing a tile is checked apart from this, through the text it puts in the
 * information panel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Image.h"
#include "progression/CollectiblesFixture.h"
#include "progression/LennyFace.h"

using namespace platform;

namespace {

using FaceSetup = std::function<void(LennyFace&)>;
using RecordSetup = std::function<void(PlayerStatsInstance&)>;

// A hidden collection panel with one tile per setup; tile i has lennyIndex i, picture "lennyTeal" and the
// requirement text "LennyInformation<i>" unless its setup says otherwise.
struct LennyFaceTest : CollectiblesFixture {
    GameObject* panel = nullptr;
    std::vector<LennyFace*> faces;

    // The setups are captured by value because the stored function outlives this call: it runs
    // again on a relaunch and must build the same tiles.
    void StartWith(std::vector<FaceSetup> setups) {
        extra = [this, setups](Engine&, GameObject& canvas, GameObject&) {
            // A relaunch would otherwise leave pointers to the previous scene's tiles in front of
            // the new ones, and faces[0] would be stale.
            faces.clear();
            panel = &canvas.AddChild("FacesPanel");
            panel->AddComponent<GuiHandle>();
            // Hidden before the tiles are added, so that no condition is tested until a test opens
            // the panel.
            panel->SetActive(false);
            for (size_t i = 0; i < setups.size(); ++i) {
                GameObject& tile = panel->AddChild("Tile" + std::to_string(i));
                auto& face = tile.AddComponent<LennyFace>();
                face.actualImage = &tile.AddComponent<Image>();
                // A marker that neither the locked nor the collected look uses, so a tile that was
                // not redrawn can be told from both.
                face.actualImage->picture = "untouched";
                face.lenny = &tile.AddChild("Face").AddComponent<Text>();
                face.lenny->text = "untouched";
                face.informationShow = &tile.AddComponent<Button>();
                // The captured reference is bound to the component itself, not to a variable of
                // this loop pass, so it remains good for as long as the tile exists.
                face.informationShow->AddListener([&face] { face.ShowUnlockInformation(); });
                face.imageColor = "lennyTeal";
                face.lennyIndex = static_cast<int32_t>(i);
                face.informationKey = "LennyInformation" + std::to_string(i);
                // Runs after the defaults so that a setup can replace any of them, lennyIndex
                // included.
                setups[i](face);
                faces.push_back(&face);
            }
        };
        StartGame();
    }
    void Open() { panel->SetActive(true); }
    // The conditions are tested on activation, so an open panel has to be hidden and shown again
    // to test them once more.
    void Reopen() {
        panel->SetActive(false);
        panel->SetActive(true);
    }

    // Reads the record at the tile's lennyIndex, so it is only for tiles whose index has a slot
    // there.
    void ExpectCollected(size_t tile, const std::string& emoticon) {
        const LennyFace& face = *faces[tile];
        EXPECT_EQ(face.actualImage->picture, "lennyTeal");
        EXPECT_EQ(face.actualImage->color, Color::Bytes(255, 255, 255, 255));
        EXPECT_EQ(face.lenny->text, emoticon);
        EXPECT_EQ(record().lennyUnlock[face.lennyIndex], 1);
    }
    void ExpectLocked(size_t tile) {
        const LennyFace& face = *faces[tile];
        EXPECT_EQ(face.actualImage->picture, "lennyTealLocked");
        EXPECT_EQ(face.actualImage->color, Color::Bytes(255, 255, 255, 168));
        EXPECT_EQ(face.lenny->text, "");
        // Some tests give a tile an index outside the record; such a tile has no slot to compare
        // and only its look is checked.
        if (face.lennyIndex >= 0 && face.lennyIndex < LennyFace::kFaceSlots) {
            EXPECT_EQ(record().lennyUnlock[face.lennyIndex], 0);
        }
    }
};

// Thresholds are inclusive: with 10, a gain of 10 collects and 9.99 does not. The value is
// captured by copy, since the setup runs later, while the scene is being built.
FaceSetup ClickGainOf(double threshold) {
    return [threshold](LennyFace& f) {
        f.clickAttentionGainUnlock = true;
        f.clickAttention = threshold;
    };
}
// Chooses one of the numbered special conditions. It touches only the special fields, so it can be
// combined with ClickGainOf on the same tile, and then either condition is enough to collect.
FaceSetup Special(int32_t id) {
    return [id](LennyFace& f) {
        f.otherUnlock = true;
        f.otherIdUnlock = id;
    };
}

}  // namespace

// Each case plays a launch of its own with a single tile: state prepares the save, face the
// condition, and the panel is opened once. Most conditions come as a pair, one case at the
// threshold and one just short of it, which pins the comparison to "at least".
TEST_F(LennyFaceTest, EachConditionCollectsFromItsThresholdOnAndOnlyWhenInUse) {
    struct Case {
        const char* name;
        FaceSetup face;
        RecordSetup state;
        bool collected;
        // Matters for special 0, which asks for ten quiz answers in Polish but is met without any
        // in English.
        std::string language = "en";
    };
    const Case cases[] = {
        {"cash per second at its threshold",
         [](LennyFace& f) { f.cashIdleGainUnlock = true, f.cashIdle = 1.0; },
         [](PlayerStatsInstance& s) { s.actualCashIdleGain = 1.0; }, true},
        {"cash per second just below", [](LennyFace& f) { f.cashIdleGainUnlock = true, f.cashIdle = 1.0; },
         [](PlayerStatsInstance& s) { s.actualCashIdleGain = 0.99; }, false},
        {"attention per click at its threshold", ClickGainOf(10),
         [](PlayerStatsInstance& s) { s.actualAttentionClickGain = 10; }, true},
        {"attention per click just below", ClickGainOf(10),
         [](PlayerStatsInstance& s) { s.actualAttentionClickGain = 9.99; }, false},
        {"attention per second at its threshold",
         [](LennyFace& f) { f.idleAttentionGainUnlock = true, f.idleAttention = 100; },
         [](PlayerStatsInstance& s) { s.actualAttenionIdleGain = 100; }, true},
        {"attention per second just below",
         [](LennyFace& f) { f.idleAttentionGainUnlock = true, f.idleAttention = 100; },
         [](PlayerStatsInstance& s) { s.actualAttenionIdleGain = 99.5; }, false},
        // The float booster is widened: 1.1f is 1.100000023841858, just above the double 1.1 and just
        // below 1.10000003 (which rounds to 1.1f in single precision).
        {"idle booster widened, threshold just under the float",
         [](LennyFace& f) { f.idleBoostUnlock = true, f.idleBoost = 1.1; },
         [](PlayerStatsInstance& s) { s.idleAttentionBooster = 1.1f; }, true},
        {"idle booster widened, threshold just over the float",
         [](LennyFace& f) { f.idleBoostUnlock = true, f.idleBoost = 1.10000003; },
         [](PlayerStatsInstance& s) { s.idleAttentionBooster = 1.1f; }, false},
        {"shifts of its own job",
         [](LennyFace& f) { f.workDoneUnlock = true, f.workIndex = 3, f.workDone = 5; },
         [](PlayerStatsInstance& s) { s.workProgress[3] = 5; }, true},
        {"shifts of another job do not count",
         [](LennyFace& f) { f.workDoneUnlock = true, f.workIndex = 3, f.workDone = 5; },
         [](PlayerStatsInstance& s) { s.workProgress[2] = 9, s.workProgress[3] = 4; }, false},
        {"every value high but no condition in use",
         [](LennyFace& f) {
             // With every threshold at zero any condition that was tested would hold, so a locked
             // tile proves that the flags decide which ones are looked at.
             f.cashIdle = f.clickAttention = f.idleAttention = f.idleBoost = 0;
             f.workDone = 0;
         },
         [](PlayerStatsInstance& s) {
             // Also high enough for the quiz and click specials, which must stay out of play while
             // otherUnlock is off.
             s.actualCashIdleGain = s.actualAttentionClickGain = s.actualAttenionIdleGain = 1e9;
             s.actualQuestion = 29, s.actualClicks = 100000;
         },
         false},
        {"special 0: ten quiz answers in Polish", Special(0),
         [](PlayerStatsInstance& s) { s.actualQuestion = 10; }, true, "pl"},
        {"special 0: nine quiz answers in Polish", Special(0),
         [](PlayerStatsInstance& s) { s.actualQuestion = 9; }, false, "pl"},
        {"special 0: no quiz answer in English", Special(0), [](PlayerStatsInstance&) {}, true, "en"},
        {"special 1: fourteen decisions", Special(1), [](PlayerStatsInstance& s) { s.actualDecision = 14; },
         true},
        {"special 1: thirteen decisions", Special(1), [](PlayerStatsInstance& s) { s.actualDecision = 13; },
         false},
        {"special 2: three risky actions", Special(2),
         [](PlayerStatsInstance& s) { s.totalDoneRisikActions = 3; }, true},
        {"special 2: two risky actions", Special(2),
         [](PlayerStatsInstance& s) { s.totalDoneRisikActions = 2; }, false},
        {"special 3: one prestige", Special(3), [](PlayerStatsInstance& s) { s.deletedAccounts = 1; }, true},
        {"special 3: no prestige", Special(3), [](PlayerStatsInstance&) {}, false},
        {"special 4: rank 3", Special(4), [](PlayerStatsInstance& s) { s.actualRank = 3; }, true},
        {"special 4: rank 2", Special(4), [](PlayerStatsInstance& s) { s.actualRank = 2; }, false},
        {"special 5: a thousand clicks", Special(5), [](PlayerStatsInstance& s) { s.actualClicks = 1000; },
         true},
        {"special 5: 999 clicks", Special(5), [](PlayerStatsInstance& s) { s.actualClicks = 999; }, false},
        {"a gain that holds wins over a special that fails",
         [](LennyFace& f) { ClickGainOf(10)(f), Special(3)(f); },
         [](PlayerStatsInstance& s) { s.actualAttentionClickGain = 10; }, true},
        {"a face collected earlier, no condition in use", [](LennyFace&) {},
         [](PlayerStatsInstance& s) { s.lennyUnlock[0] = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a fresh record, so that nothing set by an earlier case, such as a collected
        // face, can decide this one.
        save = PlayerStatsInstance{};
        save.actualInformation = 3;
        c.state(save);
        language = c.language;
        StartWith({c.face});
        Open();
        if (c.collected) {
            ExpectCollected(0, "(o_o)");
        } else {
            ExpectLocked(0);
        }
        // Ends the launch before the save is replaced for the next case.
        driver.reset();
    }
}

TEST_F(LennyFaceTest, UnknownSpecialConditionLeavesTheTileAsItLooks) {
    // The ids used by the table above run from 0 to 5. With 9 the tile is neither locked nor
    // collected, so both markers from StartWith stay in place.
    StartWith({Special(9)});
    Open();
    EXPECT_EQ(faces[0]->actualImage->picture, "untouched");
    EXPECT_EQ(faces[0]->lenny->text, "untouched");
    EXPECT_EQ(record().lennyUnlock[0], 0);
}

TEST_F(LennyFaceTest, CollectedFaceStaysCollectedAfterPrestigeResetsTheGainsAndAcrossLaunches) {
    // 12 is over the threshold of 10, so both tiles are collected at the first opening.
    save.actualAttentionClickGain = 12;
    StartWith({ClickGainOf(10), ClickGainOf(10)});
    Open();
    ExpectCollected(0, "(o_o)");
    ExpectCollected(1, "(^_^)");

    // Now below the threshold of 10, so only the mark in lennyUnlock can keep the face collected.
    record().actualAttentionClickGain = 1.0;  // what a prestige leaves
    Reopen();
    ExpectCollected(0, "(o_o)");

    Relaunch();
    Open();
    // Shows that the low gain came back from the save: the faces below are collected by their
    // marks, not by meeting the condition again.
    EXPECT_EQ(record().actualAttentionClickGain, 1.0);
    ExpectCollected(0, "(o_o)");
    ExpectCollected(1, "(^_^)");
}

TEST_F(LennyFaceTest, ConditionsAreTestedOnlyWhenTheCollectionOpens) {
    StartWith({ClickGainOf(10), ClickGainOf(10)});
    // Met and lost again while the panel stayed closed: never seen, never collected.
    record().actualAttentionClickGain = 50;
    // Gives a check made every frame the chance to show itself; the tile must still be locked
    // afterwards.
    driver->RunFrames(5);
    record().actualAttentionClickGain = 1;
    Open();
    ExpectLocked(0);

    // Met while the panel is open: it shows from the next opening.
    record().actualAttentionClickGain = 50;
    driver->RunFrames(5);
    ExpectLocked(0);
    Reopen();
    ExpectCollected(0, "(o_o)");
}

TEST_F(LennyFaceTest, PressingATileTellsWhatItNeedsOrHowASpecialFaceWasCollected) {
    // 1000 clicks meet special 5 and a gain of 10 meets the second tile, while special 3 has no
    // prestige to count and stays locked.
    save.actualClicks = 1000;
    save.actualAttentionClickGain = 10;
    StartWith({Special(5), ClickGainOf(10), Special(3)});
    Open();
    ExpectCollected(0, "(o_o)");
    ExpectCollected(1, "(^_^)");
    ExpectLocked(2);
    // Only the collected special tells how it was got. The collected gain tile goes on showing its
    // requirement, as the locked special does.
    const char* expected[] = {"got zero", "needs one", "needs two"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Closes the message of the previous tile, so that the text and the guard count belong to
        // this press alone.
        CloseInformation();
        ASSERT_TRUE(faces[i]->informationShow->Click());
        EXPECT_TRUE(informationShown());
        EXPECT_EQ(information->text, expected[i]);
        EXPECT_EQ(guard(), 2);  // the collection and the message
    }
}

TEST_F(LennyFaceTest, SpecialFaceNotYetCollectedShowsItsRequirementEvenWhenNowMet) {
    StartWith({Special(5)});
    Open();
    // Changed after the opening, so lennyUnlock is still 0. The text follows that mark and not the
    // condition as it stands, hence "needs" and not "got".
    record().actualClicks = 1000;  // met, but not yet seen by an opening
    faces[0]->ShowUnlockInformation();
    EXPECT_EQ(information->text, "needs zero");
}

TEST_F(LennyFaceTest, IndicesOutsideTheRecordOrTheListAreSafe) {
    // The gain meets the threshold of the first three tiles, so if one of them stays locked, its
    // index is the reason.
    save.actualAttentionClickGain = 10;
    // The last tile asks for 0 shifts of a job outside the record. Its staying locked shows that
    // such a job is neither read as zero shifts nor replaced by job 0, which has 99 here.
    save.workProgress[0] = 99;
    StartWith({
        [](LennyFace& f) { ClickGainOf(10)(f), f.lennyIndex = LennyFace::kFaceSlots; },
        [](LennyFace& f) { ClickGainOf(10)(f), f.lennyIndex = -1; },
        [](LennyFace& f) { ClickGainOf(10)(f), f.lennyIndex = 7; },  // beyond the three emoticons
        [](LennyFace& f) { f.workDoneUnlock = true, f.workIndex = 25, f.workDone = 0; },
    });
    Open();
    ExpectLocked(0);
    ExpectLocked(1);
    // Index 7 has a slot in the record but no emoticon in the list, so the face is collected and
    // its text is empty.
    ExpectCollected(2, "");
    ExpectLocked(3);
    faces[0]->ShowUnlockInformation();
    // The gain is 10 and would be enough, but the tile is not collected, so it still tells its
    // requirement with the present figure.
    EXPECT_EQ(information->text, "needs zero\nbefore boosters now 10.00");
}

// The attention conditions count the gains before the boosters, which the counters (with the boosters)
// do not show: a face still to collect tells that figure as it stands.
TEST_F(LennyFaceTest, AFaceThatCountsAGainBeforeTheBoostersTellsThatGainAsItStands) {
    // The first three tiles fall short: 4 of 10 per click, 12 of 100 per second and 0.5 of 1 cash.
    // The fourth asks for 10 per second and is collected with 12.
    save.actualAttentionClickGain = 4;
    save.clickAttentionBooster = 3;
    save.actualAttenionIdleGain = 12;
    save.idleAttentionBooster = 5;
    save.actualCashIdleGain = 0.5;
    auto idleGainOf = [](double threshold) {
        return [threshold](LennyFace& f) { f.idleAttentionGainUnlock = true, f.idleAttention = threshold; };
    };
    auto cashGainOf = [](double threshold) {
        return [threshold](LennyFace& f) { f.cashIdleGainUnlock = true, f.cashIdle = threshold; };
    };
    StartWith({ClickGainOf(10), idleGainOf(100), cashGainOf(1), idleGainOf(10)});
    Open();
    const char* expected[] = {
        "needs zero\nbefore boosters now 4.00",  // not the 12.00 per click the counter shows
        "needs one\nbefore boosters now 12.00",  // not 60.00 per second
        "needs two",                             // cash has no booster: its counter is the figure
    };
    for (size_t i = 0; i < 3; ++i) {
        // Called without closing the message in between: each call replaces the text that is
        // already shown.
        faces[i]->ShowUnlockInformation();
        EXPECT_EQ(information->text, expected[i]) << i;
    }
    // A collected face has nothing left to reach.
    ExpectCollected(3, "");
    faces[3]->ShowUnlockInformation();
    // Looks only for the missing figure, because the rest of this tile's text is not what the test
    // is about.
    EXPECT_EQ(information->text.find("before boosters"), std::string::npos) << information->text;
}
