/*
 * Checks what a player earns for time spent away, by starting a real game from a written save,
 * with the clock set to a chosen moment. A test shapes a record with Away, hands it to Start, and
 * then compares the pending gains, the panel's text and the live record. The gains stay pending
 * while the panel is open and reach the record when it closes, so the balances are captured after
 * Start and compared after Close, the back key or RewardFromAd. Later absences are played with
 * Pause, SetClock and Resume, where the first resume of a run pays nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/IdleGain.h"
#include "frontend/PlaySession.h"
#include "platform/Driver.h"
#include "platform/Text.h"
#include "shell/GameManagear.h"
#include "shell/GuiHandle.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"
#include "state/StateFixture.h"

using namespace platform;

namespace {

constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00 UTC

// The state scene with a text on the offline-gain panel (which counts in the panel guard and closes on the
// back key, as every panel does), started from a saved record.
struct IdleGainTest : StateFixture {
    // Points into the scene of the current driver: each Start sets it anew, and it must not be
    // used after driver.reset().
    Text* panelText = nullptr;

    // A record with idle gains that was saved secondsAgo before now.
    PlayerStatsInstance Away(int64_t secondsAgo, int64_t now = kNow) {
        PlayerStatsInstance r;
        r.actualInformation = 3;  // past the introduction, whose panels would hold saving back
        r.actualAttenionIdleGain = 2;
        r.actualCashIdleGain = 0.5;
        r.lastTime = now - secondsAgo;
        // Equal to lastTime, so the clock does not seem to have gone back; a test of a clock set
        // back raises this field alone.
        r.savedCheatTime = now - secondsAgo;
        return r;
    }

    // The save must be on disk, and the seed and the clock set, before Load, because loading works
    // out the time away. The frame run at the end includes the first tick, which pays one second
    // of idle gain, so take a copy of the record after Start, not from the saved one.
    void Start(const PlayerStatsInstance& saved, int64_t now = kNow, uint32_t seed = 5) {
        WriteSave(SaveCodec::ToJson(saved));
        EngineFolders keep = folders;
        driver = std::make_unique<Driver>(
            [&](Engine& engine) {
                engine.localization().LoadTable("en", R"json({"UsersNames":"a","LennyFaces":"b",
                    "IdleGainOffline":"Away:","BonusIdleGain":"BONUS\n","Cash":"cash","Attention":" attention","UI_CashTag":"#Tag",
                    "HaveNiceDay":"Merry Christmas Eve!","gracz":"Hi gracz!",
                    "UI_DurationMinuteMany":"{0} minutes","UI_DurationHourFew":"{0} hours",
                    "UI_DurationDayOne":"{0} day","UI_DurationDayFew":"{0} days","UI_DurationHourOne":"{0} hour",
                    "UI_DurationAnd":"{0} and {1}",
                    "UI_OfflineAwayPaid":"{0} away, all paid.","UI_OfflineAwayCapped":"{0} away, {1} paid."})json");
                engine.localization().SetLanguage("en");
                Build(engine);
                auto& guard = idlePanel->AddComponent<GuiHandle>();
                // With this flag set the back key still closes the panel, which
                // ClosingPaysOnceWhicheverControlClosesThePanel relies on.
                guard.backButtonDisable = true;
                panelText = &idlePanel->AddChild("IdleText").AddComponent<Text>();
            },
            keep);
        driver->engine().random().Seed(seed);
        driver->SetClock(now);
        driver->Load();
        driver->RunFrames(1);
    }

    IdleGain& idle() { return *IdleGain::Instance; }
    bool PanelShown() const { return idlePanel->activeInHierarchy(); }
};

TEST_F(IdleGainTest, PaysFromAMinuteAwayAndNotBefore) {
    struct Case {
        int64_t away;
        bool panel;
    };
    // 59 seconds pay nothing, while 60 pay for the whole minute: 0.5 × 60 = 30 cash and 2 × 60 =
    // 120 attention.
    for (Case c : {Case{59, false}, Case{60, true}, Case{61, true}}) {
        SCOPED_TRACE(c.away);
        Start(Away(c.away));
        EXPECT_EQ(PanelShown(), c.panel);
        const PlayerStatsInstance before = record();
        // Called even when no panel opened: closing must then add nothing.
        idle().Close();
        EXPECT_DOUBLE_EQ(record().actualCash - before.actualCash,
                         c.panel ? 0.5 * static_cast<double>(c.away) : 0);
        EXPECT_DOUBLE_EQ(record().actualAttention - before.actualAttention,
                         c.panel ? 2.0 * static_cast<double>(c.away) : 0);
        // Ends this game before the next Start; otherwise the new driver would be built while the
        // old one still exists.
        driver.reset();
    }
}

// The cap's table is OfflineRulesTest's; here the panel pays what the cap leaves.
TEST_F(IdleGainTest, PaysAtMostMaxIdeGainDayWholeDays) {
    // 30 hours are 108000 seconds, but a cap of one day leaves 86400, worth 172800 attention and
    // 43200 cash.
    PlayerStatsInstance saved = Away(30 * 3600);
    Start(saved);
    EXPECT_EQ(idle().secondsPaid(), 86400);
    EXPECT_DOUBLE_EQ(idle().gainedAttention, 2.0 * 86400);
    EXPECT_DOUBLE_EQ(idle().pendingCash(), 0.5 * 86400);
}

TEST_F(IdleGainTest, GainsFollowTheIdleFormulaAndTheClickBotFormula) {
    PlayerStatsInstance saved = Away(1000);
    // The booster multiplies attention only: 2 × 1000 × 1.5 = 3000, while cash stays at 0.5 × 1000
    // = 500.
    saved.idleAttentionBooster = 1.5f;
    Start(saved);
    EXPECT_DOUBLE_EQ(idle().pendingCash(), 500);
    EXPECT_DOUBLE_EQ(idle().gainedAttention, 3000);
    driver.reset();

    // With the click bot: (idle + click) × seconds × (idle booster + click booster), no factor 1.5.
    saved = Away(100);
    // Level 1 of this course switches the click bot on: (2 + 3) × 100 × (1 + 1) = 1000.
    saved.studyProgress[9] = 1;
    saved.actualAttentionClickGain = 3;
    Start(saved);
    EXPECT_DOUBLE_EQ(idle().gainedAttention, 1000);
    driver.reset();

    // The boosters are added in single precision before they multiply.
    saved = Away(3600);
    saved.studyProgress[9] = 2;
    saved.actualAttentionClickGain = 3;
    saved.idleAttentionBooster = 1.1f;
    saved.clickAttentionBooster = 1.3f;
    Start(saved);
    const float boosters = 1.1f + 1.3f;
    // Compared exactly on purpose: adding the boosters as doubles would change the last digits of
    // the result.
    EXPECT_EQ(idle().gainedAttention, (2.0 + 3.0) * 3600.0 * static_cast<double>(boosters));
}

TEST_F(IdleGainTest, TheBonusComesOnlyFromRankThree) {
    for (int rank : {0, 2, 3, 5}) {
        SCOPED_TRACE(rank);
        PlayerStatsInstance saved = Away(1000);
        saved.actualRank = rank;
        Start(saved);
        int bonuses = 0;
        // With this many draws the count strays by about 12 around its mean, so the bounds below
        // lie more than four such steps away on either side.
        const int tries = 1500;
        for (int i = 0; i < tries; ++i) {
            // Each draw pays the same time away again, as at a start: the clock check has not seen it.
            record().savedCheatTime = saved.savedCheatTime;
            // Replaces the pending gains instead of adding to them, so each round reads either the
            // plain amounts or 1.5 times them: 2000 or 3000 attention, 500 or 750 cash.
            idle().GenerateIdle();
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the text begins with the bonus line.
            const bool bonus = panelText->text.rfind("BONUS\n", 0) == 0;
            EXPECT_EQ(idle().gainedAttention, bonus ? 3000 : 2000);
            EXPECT_EQ(idle().pendingCash(), bonus ? 750 : 500);
            bonuses += bonus;
        }
        if (rank < 3) {
            EXPECT_EQ(bonuses, 0);
        } else {
            // 11 chances in 101: about 163 of 1500.
            EXPECT_GT(bonuses, 110);
            EXPECT_LT(bonuses, 220);
        }
        driver.reset();
    }
}

TEST_F(IdleGainTest, AClockSetBackPaysNothing) {
    // The clock was seen two hours after the save; the game now starts one hour after it.
    PlayerStatsInstance saved = Away(3600);
    // Later than the start, although lastTime is an hour before it: the hour since the save would
    // be payable if lastTime alone were looked at.
    saved.savedCheatTime = kNow + 3600;
    Start(saved);
    EXPECT_EQ(record().playerAbuse, 1);
    EXPECT_FALSE(PanelShown());
    const PlayerStatsInstance before = record();
    idle().Close();
    EXPECT_EQ(record().actualAttention, before.actualAttention);
    EXPECT_EQ(record().actualCash, before.actualCash);
}

TEST_F(IdleGainTest, AClockSetBackWhileAwayPaysNothingOnResume) {
    Start(Away(10));
    // Uses up the uncounted notice, so that the resume after the clock change is one that could
    // pay.
    driver->Resume();  // the first resume notice of a run is only counted
    driver->Pause();
    driver->SetClock(kNow - 3600);
    driver->Resume();
    EXPECT_EQ(record().playerAbuse, 1);
    EXPECT_FALSE(PanelShown());
}

TEST_F(IdleGainTest, AFreshGameShowsNoPanel) {
    PlayerStatsInstance fresh;
    fresh.actualInformation = 3;
    Start(fresh);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(idle().gainedAttention, 0);
}

TEST_F(IdleGainTest, TheSecondResumePaysForTheTimeInTheBackground) {
    Start(Away(10));
    EXPECT_FALSE(PanelShown());
    driver->Pause();
    driver->SetClock(kNow + 600);
    driver->Resume();  // first notice of the run: counted only
    EXPECT_FALSE(PanelShown());
    driver->Pause();
    driver->SetClock(kNow + 1200);
    driver->Resume();
    ASSERT_TRUE(PanelShown());
    // 600 and not 1200: the stretch before the first resume is not added to the second one.
    EXPECT_EQ(idle().secondsPaid(), 600);
    EXPECT_EQ(record().lastTime, kNow + 1200);
}

TEST_F(IdleGainTest, AMachineThatSleptWithTheGameOpenIsPaidForTheSleep) {
    Start(Away(10), kNow, 5);
    app::PlaySession session(driver->engine(), [] {});
    session.Start();  // sends the first resume notice of the run
    session.Frame(1.0 / 60.0);
    ASSERT_FALSE(PanelShown());
    const double cashBefore = record().actualCash;

    session.Frame(3 * 3600);  // the next frame comes three hours later
    ASSERT_TRUE(PanelShown());
    EXPECT_NEAR(static_cast<double>(idle().secondsPaid()), 3 * 3600, 1);
    // The tolerances follow the gains per second: one second more or less is worth 2 attention and
    // 0.5 cash.
    EXPECT_NEAR(idle().gainedAttention, 2.0 * 3 * 3600, 2.5);
    idle().Close();
    EXPECT_NEAR(record().actualCash - cashBefore, 0.5 * 3 * 3600, 1.5);
}

TEST_F(IdleGainTest, ClosingPaysOnceWhicheverControlClosesThePanel) {
    Start(Away(1000));
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(GameManagear::Instance->guiActivated, 1);
    // The first tick of the run has paid one second already; the frames below stay within that second.
    const PlayerStatsInstance before = record();
    driver->PressBack();  // the panel's own back-key handling closes it
    EXPECT_FALSE(PanelShown());
    driver->RunFrames(1);
    EXPECT_DOUBLE_EQ(record().actualAttention - before.actualAttention, 2000);
    EXPECT_DOUBLE_EQ(record().actualCash - before.actualCash, 500);
    // The back key has already paid, so the two other ways of closing find nothing pending and
    // must leave the balances alone.
    idle().Close();
    idle().RewardFromAd();
    driver->RunFrames(2);
    EXPECT_DOUBLE_EQ(record().actualAttention - before.actualAttention, 2000);
    EXPECT_DOUBLE_EQ(record().actualCash - before.actualCash, 500);
    EXPECT_EQ(GameManagear::Instance->guiActivated, 0);
}

TEST_F(IdleGainTest, TheRewardedOfferDoublesAttentionButNotCash) {
    PlayerStatsInstance saved = Away(1000);
    // One a second instead of two, so the plain gain is 1000 attention and the 2000 expected below
    // is the doubled amount; cash stays at 500.
    saved.actualAttenionIdleGain = 1;
    Start(saved);
    // Stands for the icon shown while an advert loads; it starts active, so finding it hidden
    // later shows that the reward turned it off.
    GameObject& loading = GameManagear::Instance->gameObject().AddChild("Loading");
    GameManagear::Instance->adLoadingIcon = &loading;
    const PlayerStatsInstance before = record();
    idle().RewardFromAd();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_DOUBLE_EQ(record().actualAttention - before.actualAttention, 2000);
    EXPECT_DOUBLE_EQ(record().actualCash - before.actualCash, 500);
    EXPECT_EQ(idle().gainedAttention, 0);
    EXPECT_EQ(idle().pendingCash(), 0);
}

TEST_F(IdleGainTest, NothingIsSavedWhileThePanelIsOpenSoTheTimeAwayIsNotLost) {
    Start(Away(5000));
    ASSERT_TRUE(PanelShown());
    driver->Pause();
    driver->Quit();
    // Neither the pause nor the quit may move lastTime: the gains are still unpaid, and a newer
    // time on disk would lose those 5000 seconds.
    EXPECT_EQ(SaveCodec::FromJson(ReadSave()).record->lastTime, kNow - 5000);
}

TEST_F(IdleGainTest, ThePanelShowsCashAttentionAndTheNicksText) {
    PlayerStatsInstance saved = Away(1000);
    // The nick is itself a key in the text table, which is where the greeting line comes from. The
    // 1000 seconds are 16 minutes and 40 seconds, shown as whole minutes.
    saved.characterNick = "gracz";
    Start(saved);
    EXPECT_EQ(
        panelText->text,
        "Away:\n"
        "<color='lime'><b>+</b></color> <color='orange'>$500.00 cash</color> <color='lime'>#Tag</color>\n"
        "<color='lime'><b>+</b></color> <color='orange'>2.00K attention</color>\n"
        "Hi gracz!\n<size='19'>16 minutes away, all paid.</size>");
}

TEST_F(IdleGainTest, ThePanelSaysHowLongThePlayerWasAwayAndWhetherTheCapCutIt) {
    struct Case {
        int64_t away;
        int32_t maxDays;
        const char* line;
    };
    // A full day is not over a one-day cap, so it counts as all paid. Smaller units are normally
    // dropped, as with the 59 seconds after three hours.
    for (Case c : {Case{3 * 3600 + 59, 1, "3 hours away, all paid."}, Case{86400, 1, "1 day away, all paid."},
                   Case{3 * 86400 + 7200, 1, "3 days away, 1 day paid."},
                   Case{3 * 86400 + 7200, 2, "3 days away, 2 days paid."},
                   // Away and paid would read the same: the time away says the rest.
                   Case{86400 + 3600 + 30, 1, "1 day and 1 hour away, 1 day paid."},
                   Case{2 * 86400 + 7200, 2, "2 days and 2 hours away, 2 days paid."}}) {
        PlayerStatsInstance saved = Away(c.away);
        saved.maxIdeGainDay = c.maxDays;
        Start(saved);
        EXPECT_NE(panelText->text.find(std::string("<size='19'>") + c.line + "</size>"), std::string::npos)
            << panelText->text;
        driver.reset();
    }
}

TEST_F(IdleGainTest, OnChristmasEveThePanelWishesAMerryChristmas) {
    const int64_t christmasEve = 1766534400;  // 2025-12-24 00:00 UTC
    Start(Away(1000, christmasEve), christmasEve);
    const std::string& text = panelText->text;
    // The greeting is 20 characters and a line break; on a shorter text the subtraction below
    // would wrap around and substr would throw.
    ASSERT_GE(text.size(), 21u);
    EXPECT_EQ(text.substr(text.size() - 21), "\nMerry Christmas Eve!");
    driver.reset();
    // Here the absence falls on the 24th and the start on the 25th, so the day of the start
    // decides the greeting, not the day of the save.
    Start(Away(1000, christmasEve + 86400), christmasEve + 86400);
    EXPECT_EQ(panelText->text.find("Merry"), std::string::npos);
}

}  // namespace
