#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "frontend/DrawList.h"
#include "frontend/Layout.h"
#include "platform/Driver.h"
#include "scene/GameScene.h"

using namespace platform;

namespace {

// Collecting the picture of the whole game scene (no drawing): what every frame pays before it knows
// whether anything changed. With a panel open, as the player sees it; "" is the main screen.
void DrawListCollect(benchmark::State& state, const std::string& open) {
    Driver driver([](Engine& engine) {
        auto problems = GameScene::Build(engine, GameScene::DefaultContentFolder());
        if (!problems.empty()) throw std::runtime_error(problems.front());
    });
    driver.Load();
    driver.RunFrames(2);
    if (!open.empty() && !driver.Click(open)) {
        state.SkipWithError(("no " + open + " to open").c_str());
        return;
    }
    driver.RunFrames(30);
    const app::Layout layout(1280, 720);
    size_t items = 0;
    for (auto _ : state) {
        app::DrawList list = app::DrawList::Collect(driver.engine().scene(), layout, app::DrawState{});
        items = list.items().size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK_CAPTURE(DrawListCollect, MainScreen, std::string());
BENCHMARK_CAPTURE(DrawListCollect, ShopOpen, std::string("ShopButton"));

}  // namespace
