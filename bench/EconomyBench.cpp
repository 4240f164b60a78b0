#include <benchmark/benchmark.h>

#include <stdexcept>

#include "platform/Driver.h"
#include "scene/GameScene.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

// The whole game scene with the study and work lists open together and a shift running: every course
// recomputes its buy button, price and level, and every job its button, progress and countdown, each
// frame.
void GameSceneWithStudyAndWorkOpenFrame(benchmark::State& state) {
    Driver driver([](Engine& engine) {
        auto problems = GameScene::Build(engine, GameScene::DefaultContentFolder());
        if (!problems.empty()) throw std::runtime_error(problems.front());
    });
    driver.Load();
    driver.RunFrames(2);
    PlayerStatsInstance& s = *PlayerStats::Instance;
    s.actualInformation = 3;  // past the introduction
    s.actualCash = 3000;      // some courses affordable, some not
    s.workInProgress = true;
    s.secondsInWorkLeft = driver.clock().UnixSeconds() + 86400 * 3;
    if (GameObject* character = driver.FindActive("CreateCharacterPanel")) character->SetActive(false);
    driver.Click("StudyButton");
    driver.Click("WorkButton");
    driver.RunFrames(2);
    for (auto _ : state) driver.RunFrames(1);
}
BENCHMARK(GameSceneWithStudyAndWorkOpenFrame);

}  // namespace
