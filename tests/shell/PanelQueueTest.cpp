/*
 * Checks that panels wanting to open at start-up take turns. Openers are handed to the queue as
 * functions and run one at a time, in the order given, while no guarded panel is open. Panels
 * opened directly do not queue, but they still hold the queue back. The tests advance frames after
 * each change, since the queue moves on during frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/PanelQueue.h"
#include "support/TestScene.h"

using namespace platform;

namespace {

// The singletons, with or without the queue, and three guarded panels the start would open.
struct PanelQueueTest : TestGame {
    GameObject* panels[3] = {};

    // Starts the game with three hidden panels; withQueue decides whether the scene has a queue at
    // all.
    void Start(bool withQueue) {
        PlayerStatsInstance save;
        save.actualInformation = 3;  // past the introduction, which opens panels of its own
        WriteSaveRecord(save);
        Launch(
            [&](Engine& engine) {
                TestScene::Singletons singletons = TestScene::AddSingletons(engine, {.shop = false});
                if (withQueue) singletons.root->AddComponent<PanelQueue>();
                GameObject& canvas = TestScene::AddCanvas(engine.scene(), singletons.manager);
                for (int i = 0; i < 3; ++i)
                    panels[i] = &TestScene::HiddenPanel(canvas, "Panel" + std::to_string(i));
            },
            1767272400);
    }
    std::vector<bool> Open() const {
        return {panels[0]->activeSelf(), panels[1]->activeSelf(), panels[2]->activeSelf()};
    }
};

}  // namespace

TEST_F(PanelQueueTest, EachQueuedPanelOpensOnlyWhenTheOneBeforeItHasClosed) {
    Start(true);
    panels[0]->SetActive(true);  // the offline-gain panel opens first, without queueing
    PanelQueue::OpenInTurn([this] { panels[1]->SetActive(true); });
    PanelQueue::OpenInTurn([this] { panels[2]->SetActive(true); });
    // Several frames pass to show that both openers keep waiting for as long as the first panel
    // stays open.
    driver->RunFrames(3);
    EXPECT_EQ(Open(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(PanelQueue::Waiting());

    panels[0]->SetActive(false);
    driver->RunFrames(2);
    EXPECT_EQ(Open(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(PanelQueue::Waiting());

    panels[1]->SetActive(false);
    driver->RunFrames(1);
    EXPECT_EQ(Open(), (std::vector<bool>{false, false, true}));
    // The last opener has run, so nothing waits any more, even though its panel is still open.
    EXPECT_FALSE(PanelQueue::Waiting());
}

TEST_F(PanelQueueTest, AnOpenerThatOpensNothingLetsTheNextOneHaveItsTurn) {
    Start(true);
    int calls = 0;
    PanelQueue::OpenInTurn([&calls] { ++calls; });  // a calendar message on an ordinary day
    PanelQueue::OpenInTurn([this] { panels[2]->SetActive(true); });
    // The first opener leaves no panel open, so there is no closing to wait for and the second
    // must still get its turn within these frames.
    driver->RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Open(), (std::vector<bool>{false, false, true}));
}

TEST_F(PanelQueueTest, WithoutAQueueAPanelOpensAtOnce) {
    Start(false);
    panels[0]->SetActive(true);
    PanelQueue::OpenInTurn([this] { panels[1]->SetActive(true); });
    // No frame has run since the request: without a queue the opener is called inside OpenInTurn,
    // even with another panel open.
    EXPECT_EQ(Open(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(PanelQueue::Waiting());
}
