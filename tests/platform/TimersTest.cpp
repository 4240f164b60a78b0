#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/Driver.h"

using namespace platform;

namespace {

class Host : public Component {};

struct Fixture : ::testing::Test {
    // Declared before the driver, whose build step sets them.
    GameObject* object = nullptr;
    Host* host = nullptr;
    Driver driver{[this](Engine& engine) {
        object = &engine.scene().CreateObject("host");
        host = &object->AddComponent<Host>();
    }};
    double Now() { return driver.engine().time().time; }
};

// The coroutine frame keeps a reference to log but its own copies of the two durations, so the
// vector must outlive the routine.
Routine WaitThenMark(std::vector<std::string>& log, double gameSeconds, double realSeconds) {
    log.push_back("begin");
    co_await WaitForSeconds{gameSeconds};
    log.push_back("game");
    co_await WaitForSecondsRealtime{realSeconds};
    log.push_back("real");
}

Routine MarkAfterRealtime(bool& done, double seconds) {
    co_await WaitForSecondsRealtime{seconds};
    done = true;
}

Routine MarkAfterGameTime(bool& done, double seconds) {
    co_await WaitForSeconds{seconds};
    done = true;
}

}  // namespace

using Timers = Fixture;

TEST_F(Timers, RepeatingCallRunsNowThenOnItsCadence) {
    driver.Load();
    std::vector<double> calls;
    host->InvokeRepeating([&] { calls.push_back(Now()); }, 0, 1.0);
    driver.Advance(3.5);
    ASSERT_EQ(calls.size(), 4u);
    // Calls are due at 0, 1, 2 and 3 s within the 3.5 s. Each may be off by 1/60 s plus rounding.
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_NEAR(calls[i], static_cast<double>(i), 1.0 / 60 + 1e-9);
}

TEST_F(Timers, RepeatingCallKeepsRunningWhileInactiveAndEndsWithItsObject) {
    driver.Load();
    int calls = 0;
    host->InvokeRepeating([&] { ++calls; }, 1, 1);
    object->SetActive(false);
    driver.Advance(2.5);
    // Calls at 1 s and 2 s both arrive although the object is inactive throughout.
    EXPECT_EQ(calls, 2);
    driver.scene().Destroy(*object);
    driver.Advance(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(driver.scene().pendingTimerCount(), 0u);
}

TEST_F(Timers, CancelInvokeStopsEveryCallOfTheComponent) {
    driver.Load();
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.5);
    host->InvokeRepeating([&] { ++calls; }, 0.5, 0.5);
    host->CancelInvoke();
    driver.Advance(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(Timers, RoutineRunsToItsFirstWaitAtOnceThenWaitsGameThenRealTime) {
    driver.Load();
    std::vector<std::string> log;
    host->StartCoroutine(WaitThenMark(log, 2, 1));
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    driver.Advance(1.9);
    EXPECT_EQ(log.size(), 1u);
    // 1.9 + 0.2 = 2.1 s, just past the 2 s wait.
    driver.Advance(0.2);
    EXPECT_EQ(log.back(), "game");
    driver.AdvanceRealtime(1.1);
    EXPECT_EQ(log.back(), "real");
    EXPECT_EQ(driver.scene().runningRoutineCount(), 0u);
}

TEST_F(Timers, RealTimeWaitRunsWhileTheTimeScaleIsZeroAndGameTimeWaitHolds) {
    driver.Load();
    bool real = false, game = false;
    host->StartCoroutine(MarkAfterRealtime(real, 1));
    host->StartCoroutine(MarkAfterGameTime(game, 1));
    driver.engine().time().timeScale = 0;
    driver.AdvanceRealtime(5);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    driver.engine().time().timeScale = 1;
    // No game time passed during the five real seconds, so the wait still needs its whole second
    // here.
    driver.Advance(1.05);
    EXPECT_TRUE(game);
}

TEST_F(Timers, RoutineIsAbandonedWhenItsObjectIsDeactivatedOrRemoved) {
    driver.Load();
    bool done = false;
    host->StartCoroutine(MarkAfterGameTime(done, 1));
    object->SetActive(false);
    // Reactivating must not revive the routine: 2 s would be ample for its 1 s wait.
    object->SetActive(true);
    driver.Advance(2);
    EXPECT_FALSE(done);
    EXPECT_EQ(driver.scene().runningRoutineCount(), 0u);

    host->StartCoroutine(MarkAfterGameTime(done, 1));
    driver.scene().Destroy(*object);
    driver.Advance(2);
    EXPECT_FALSE(done);
    EXPECT_EQ(driver.scene().runningRoutineCount(), 0u);
}

TEST_F(Timers, RoutineStartedOnAnInactiveObjectDoesNotRun) {
    driver.Load();
    object->SetActive(false);
    bool done = false;
    // Even a zero wait must not finish.
    host->StartCoroutine(MarkAfterGameTime(done, 0));
    driver.Advance(1);
    EXPECT_FALSE(done);
}

TEST_F(Timers, LongStallCountsAsAtMostAThirdOfASecondOfGameTime) {
    driver.Load();
    // One single frame of 120 s: game time gains 1/3 s, unscaled time the full 120 s.
    driver.RunFrames(1, 120.0);
    EXPECT_NEAR(driver.engine().time().time, 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(driver.engine().time().unscaledTime, 120.0, 1e-9);
}

namespace {
Routine EveryFrame() {
    for (;;) co_await NextFrame{};
}
}  // namespace

// A front end with a still picture sleeps for SecondsUntilDue: the answer names the soonest wait in real
// seconds, and a frame that comes that much (and a hair) later runs what fell due.
TEST_F(Timers, SecondsUntilDueNamesTheSoonestWaitInRealSeconds) {
    driver.Load();
    Scene& scene = driver.scene();
    EXPECT_EQ(scene.SecondsUntilDue(), std::numeric_limits<double>::infinity());

    int calls = 0;
    host->InvokeRepeating([&] { ++calls; }, 1, 1);
    EXPECT_NEAR(scene.SecondsUntilDue(), 1, 1e-9);
    driver.engine().time().timeScale = 2;  // game seconds pass twice as fast
    EXPECT_NEAR(scene.SecondsUntilDue(), 0.5, 1e-9);
    driver.engine().time().timeScale = 0;  // stopped game time: the timer never falls due
    EXPECT_EQ(scene.SecondsUntilDue(), std::numeric_limits<double>::infinity());
    driver.engine().time().timeScale = 1;

    bool real = false;
    host->StartCoroutine(MarkAfterRealtime(real, 0.3));
    EXPECT_NEAR(scene.SecondsUntilDue(), 0.3, 1e-9);
    GameObject& doomed = scene.CreateObject("doomed");
    const auto doomedId = doomed.id();  // the object itself is gone once removed
    scene.Destroy(doomed, 0.2);
    EXPECT_NEAR(scene.SecondsUntilDue(), 0.2, 1e-9);

    // Sleeping until each answer (a quarter of a second at most, as game time moves by at most a third
    // a frame) runs each wait in the frame it falls due in.
    const auto wake = [&] { driver.RunFrames(1, std::min(scene.SecondsUntilDue() + 0.002, 0.25)); };
    wake();
    EXPECT_EQ(scene.FindById(doomedId), nullptr);
    EXPECT_FALSE(real);
    wake();
    EXPECT_TRUE(real);
    wake();
    wake();
    EXPECT_EQ(calls, 0);
    wake();
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(scene.SecondsUntilDue(), 1 - 0.002, 1e-9);

    // A routine that runs every frame wants the next one at once, even with game time stopped; one
    // abandoned with its object wants nothing.
    GameObject& other = scene.CreateObject("other");
    Host& runner = other.AddComponent<Host>();
    runner.StartCoroutine(EveryFrame());
    driver.engine().time().timeScale = 0;
    EXPECT_EQ(scene.SecondsUntilDue(), 0);
    other.SetActive(false);
    EXPECT_EQ(scene.SecondsUntilDue(), std::numeric_limits<double>::infinity());
}
