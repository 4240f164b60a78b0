/*
 * Drives the rewarded-offer handler with a scripted advertising client and a driver that can move
 * real time and game time apart. An offer goes from Ask to the client's list of open offers, and
 * its outcome comes back through Finish or a kept callback into answers. A watched offer starts a
 * two-part pause, visible as adColdDown, that holds back further offers until it runs out. Tests
 * that need a client call Connect after StartGame; before that the client pointer is null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "events/EventsFixture.h"
#include "platform/Button.h"
#include "services/CourtineHandler.h"
#include "services/RewardedOfferButton.h"

namespace {

struct CourtineHandlerTest : EventsFixture {
    ScriptedAdService* client = nullptr;
    std::vector<bool> answers;  // what the offers reported to their callers

    void Connect() { client = &ConnectAdClient(); }
    // The return value says whether an offer was begun; the outcome arrives later in answers, so a
    // refused request adds nothing there.
    bool Ask() {
        return ads->ShowRewardedOffer([this](bool watched) { answers.push_back(watched); });
    }
    // The flag is kept both in the manager and in the handler, so each reading also checks that
    // the two agree.
    bool Paused() {
        EXPECT_EQ(GameManagear::Instance->adColdDown, ads->adColdDown);
        return ads->adColdDown;
    }
};

}  // namespace

TEST_F(CourtineHandlerTest, ThePauseIs125SecondsOfRealTimeThen300OfGameTime) {
    StartGame();
    EXPECT_FALSE(Paused());
    ads->CanWatchAd();
    EXPECT_TRUE(Paused());
    driver->AdvanceRealtime(124.9);
    EXPECT_TRUE(Paused());
    driver->AdvanceRealtime(0.2);  // the game-time part begins here
    // The real-time part ends inside the last step, so at most 0.1 s of game time has already run.
    // That makes 299.9 s at most here, still short of 300, and the next 0.3 s passes it.
    driver->Advance(299.8);
    EXPECT_TRUE(Paused());
    driver->Advance(0.3);
    EXPECT_FALSE(Paused());
}

TEST_F(CourtineHandlerTest, StoppedGameTimeDoesNotDelayTheRealTimePartButHoldsTheGameTimePart) {
    StartGame();
    driver->engine().time().timeScale = 0;
    ads->CanWatchAd();
    driver->AdvanceRealtime(125.1);
    // With the time scale at 0 these 1000 real seconds add nothing to the 300 seconds of game time
    // still owed.
    driver->AdvanceRealtime(1000);
    EXPECT_TRUE(Paused());
    driver->engine().time().timeScale = 1;
    driver->AdvanceRealtime(299.8);
    EXPECT_TRUE(Paused());
    driver->AdvanceRealtime(0.3);
    EXPECT_FALSE(Paused());
}

TEST_F(CourtineHandlerTest, TheFirstOfTwoOverlappingPausesToEndClearsTheFlag) {
    StartGame();
    ads->CanWatchAd();
    driver->Advance(100);
    ads->CanWatchAd();
    // The first pause ends at 125 + 300 = 425 s and this reaches 425.2 s. The second, begun at 100
    // s, would last until 525 s, yet the flag is already clear.
    driver->Advance(325.2);
    EXPECT_FALSE(Paused());
    driver->Advance(100);
    EXPECT_FALSE(Paused());
}

TEST_F(CourtineHandlerTest, ASecondHandlerNeverReplacesTheFirst) {
    CourtineHandler* second = nullptr;
    // The hook must be set before StartGame, so that the rival handler is created along with the
    // scene; the later one joins a running scene.
    extra = [&second](platform::Engine& engine, platform::GameObject&) {
        second = &engine.scene().CreateObject("MoreAds").AddComponent<CourtineHandler>();
    };
    StartGame();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CourtineHandler::Instance, ads);
    auto& late = driver->scene().CreateObject("LateAds").AddComponent<CourtineHandler>();
    driver->RunFrames(1);
    EXPECT_EQ(CourtineHandler::Instance, ads);
    // Removing handlers that never became the instance must leave the pointer to the first one
    // alone.
    driver->scene().Destroy(late.gameObject());
    driver->scene().Destroy(second->gameObject());
    driver->RunFrames(1);
    EXPECT_EQ(CourtineHandler::Instance, ads);
    driver.reset();
    EXPECT_EQ(CourtineHandler::Instance, nullptr);
}

TEST_F(CourtineHandlerTest, WithoutAnAdvertisingClientAnOfferFailsToTheErrorPanel) {
    StartGame();
    EXPECT_FALSE(ads->OffersAvailable());
    EXPECT_FALSE(Ask());
    EXPECT_TRUE(adErrorPanel->activeSelf());
    EXPECT_FALSE(adLoadingIcon->activeSelf());
    // The caller learns of the refusal from the return value alone; the callback is not run as
    // well.
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Paused());
}

TEST_F(CourtineHandlerTest, AWatchedOfferRewardsAndBeginsThePause) {
    StartGame();
    Connect();
    ASSERT_TRUE(ads->OfferReady());
    ASSERT_TRUE(Ask());
    EXPECT_TRUE(adLoadingIcon->activeSelf());
    EXPECT_TRUE(ads->offerLoading());
    EXPECT_FALSE(Ask());  // one offer at a time
    EXPECT_EQ(client->requests, 1);
    client->Finish(true);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(adLoadingIcon->activeSelf());
    EXPECT_FALSE(adErrorPanel->activeSelf());
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(Ask());  // paced
    EXPECT_EQ(client->requests, 1);
    // The pause lasts 125 + 300 = 425 s, so this leaves half a second to spare.
    driver->Advance(425.5);
    EXPECT_TRUE(Ask());
}

TEST_F(CourtineHandlerTest, AFailedOfferShowsTheErrorPanelAndBeginsNoPause) {
    StartGame();
    Connect();
    ASSERT_TRUE(Ask());
    client->Finish(false);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(adErrorPanel->activeSelf());
    EXPECT_FALSE(adLoadingIcon->activeSelf());
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(ads->OfferReady());
}

TEST_F(CourtineHandlerTest, AClientThatAnswersTwiceOrLateIsHeardOnce) {
    StartGame();
    Connect();
    ASSERT_TRUE(Ask());
    // A copy is called instead of Finish, so the entry stays in pending and the second offer's
    // callback is later found at the back.
    std::function<void(bool)> answer = client->pending.front();
    answer(true);
    answer(true);
    answer(false);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(adErrorPanel->activeSelf());

    driver->Advance(425.5);
    ASSERT_TRUE(Ask());
    answer(false);  // the first offer's answer again: not this offer's
    EXPECT_EQ(answers.size(), 1u);
    std::function<void(bool)> late = client->pending.back();
    driver.reset();
    late(true);  // after the handler is gone
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(CourtineHandlerTest, TheOfferButtonIsShownOnlyWithAClientAndPressableOnlyWhenAnOfferCanBeAsked) {
    platform::Button* watch = nullptr;
    platform::GameObject* panel = nullptr;
    extra = [&](platform::Engine&, platform::GameObject&) {
        panel = &Panel("OfferPanel");
        watch = &panel->AddChild("Watch").AddComponent<platform::Button>();
        panel->AddComponent<RewardedOfferButton>().watch = watch;
    };
    StartGame();
    panel->SetActive(true);
    EXPECT_FALSE(watch->gameObject().activeSelf());

    // The panel stays open here: the button notices the new client on the next frame without being
    // enabled again.
    Connect();
    driver->RunFrames(1);
    EXPECT_TRUE(watch->gameObject().activeSelf());
    EXPECT_TRUE(watch->interactable);
    ASSERT_TRUE(Ask());
    driver->RunFrames(1);
    EXPECT_FALSE(watch->interactable);
    client->Finish(true);
    driver->RunFrames(1);
    // The offer is over, but the pause it began keeps the button unpressable.
    EXPECT_FALSE(watch->interactable);
    driver->Advance(425.5);
    EXPECT_TRUE(watch->interactable);

    ads->adService.reset();
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FALSE(watch->gameObject().activeSelf());
}
