#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/Driver.h"
#include "platform/Engine.h"
#include "scene/GameContent.h"
#include "scene/GameScene.h"
#include "state/PlayerStats.h"
#include "state/SaveCodec.h"

using namespace platform;

namespace {

// Folders of their own holding a save past the introduction, so a start opens on the main screen.
struct SavedFolders {
    EngineFolders folders = Driver::TemporaryFolders();
    SavedFolders() {
        PlayerStatsInstance record;
        record.actualInformation = 3;
        record.characterNick = "bench";
        record.characterCity = "lodz";
        record.gameLanguage = "en";
        std::filesystem::create_directories(folders.data);
        std::ofstream(folders.data / "Save.json", std::ios::binary) << SaveCodec::ToJson(record);
    }
    ~SavedFolders() {
        std::error_code ec;
        std::filesystem::remove_all(folders.data.parent_path(), ec);
    }
};

// Reading the content folder: scene.json and both language tables, parsed (here, not on the thread a
// start reads them on).
void GameContentRead(benchmark::State& state) {
    const auto folder = GameScene::DefaultContentFolder();
    for (auto _ : state) {
        GameContent content(folder, false);
        if (!content.Problems().empty()) throw std::runtime_error(content.Problems().front());
    }
}
BENCHMARK(GameContentRead)->Unit(benchmark::kMicrosecond);

// The whole scene built from content read beforehand: every screen's objects, the templates and the
// record's bounds (what the window does between its fonts and its first frame).
void GameSceneBuild(benchmark::State& state) {
    const auto folder = GameScene::DefaultContentFolder();
    SavedFolders saved;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(saved.folders);
        GameContent content(folder, false);
        content.Problems();
        state.ResumeTiming();
        auto problems = GameScene::Build(*engine, content);
        if (!problems.empty()) throw std::runtime_error(problems.front());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(GameSceneBuild)->Unit(benchmark::kMicrosecond);

// Starting the built scene on a save: every component wakes, the save is read, the first frame runs.
void GameSceneStart(benchmark::State& state) {
    const auto folder = GameScene::DefaultContentFolder();
    SavedFolders saved;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(saved.folders);
        engine->SetClock(std::make_unique<FakeClock>());
        auto problems = GameScene::Build(*engine, folder);
        if (!problems.empty()) throw std::runtime_error(problems.front());
        state.ResumeTiming();
        engine->scene().Load();
        engine->Frame(1.0 / 60);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(GameSceneStart)->Unit(benchmark::kMicrosecond);

}  // namespace
