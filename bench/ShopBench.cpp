#include <benchmark/benchmark.h>

#include <stdexcept>

#include "economy/ShopManagear.h"
#include "platform/Canvas.h"
#include "platform/Driver.h"
#include "scene/ContentReader.h"
#include "scene/GameScene.h"
#include "scene/SceneContext.h"
#include "scene/ShopScreen.h"
#include "services/AnalitycsManagear.h"
#include "shell/GameManagear.h"
#include "state/PlayerStats.h"

using namespace platform;

namespace {

// The state owner, the shell and the shop screen from the shipped content, with the shop open: every
// one of the 25 items recomputes its open button and row labels each frame, and the shop manager its buy
// button.
void ShopScreenFrame(benchmark::State& state) {
    Driver driver([](Engine& engine) {
        auto folder = GameScene::DefaultContentFolder();
        engine.localization().LoadDirectory(folder / "locale");
        ContentReader content;
        content.Load(folder / "scene.json");
        Scene& scene = engine.scene();
        scene.SetExecutionOrder<PlayerStats>(-1000);
        scene.SetExecutionOrder<GameManagear>(-900);
        scene.SetExecutionOrder<ShopManagear>(-800);
        GameObject& game = scene.CreateObject("Game");
        game.AddComponent<PlayerStats>();
        game.AddComponent<GameManagear>();
        game.AddComponent<ShopManagear>();
        game.AddComponent<AnalitycsManagear>();
        GameObject& world = scene.CreateObject("World");
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        scene.mainCanvas = &canvas;
        GameObject& bar = canvas.AddChild("FeatureBar");
        bar.transform.size = {1800, 150};
        SceneContext context{engine, content, game, world, canvas, bar, {}};
        ShopScreen::Build(context);
        if (!content.problems().empty()) throw std::runtime_error(content.problems().front());
    });
    driver.Load();
    driver.RunFrames(1);
    PlayerStats::Instance->actualAttention = 1e6;  // some items affordable, some not
    PlayerStats::Instance->deletedAccounts = 5;    // every item revealed
    driver.Click("ShopButton");
    driver.Click("ShopItem3Open");
    driver.RunFrames(2);
    for (auto _ : state) driver.RunFrames(1);
}
BENCHMARK(ShopScreenFrame);

// The whole game scene with the shop list open.
void GameSceneWithShopOpenFrame(benchmark::State& state) {
    Driver driver([](Engine& engine) {
        auto problems = GameScene::Build(engine, GameScene::DefaultContentFolder());
        if (!problems.empty()) throw std::runtime_error(problems.front());
    });
    driver.Load();
    driver.RunFrames(2);
    driver.Click("ShopButton");
    driver.RunFrames(2);
    for (auto _ : state) driver.RunFrames(1);
}
BENCHMARK(GameSceneWithShopOpenFrame);

}  // namespace
