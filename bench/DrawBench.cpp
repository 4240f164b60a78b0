#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/FontSet.h"
#include "app/Pictures.h"
#include "app/SceneRenderer.h"
#include "app/TextRenderer.h"
#include "frontend/DrawList.h"
#include "frontend/Layout.h"
#include "platform/Driver.h"
#include "platform/ScrollRect.h"
#include "scene/GameScene.h"
#include "shell/GameManagear.h"

using namespace platform;

namespace {

// Frames of a busy stretch drawn before the timed ones: its start is drawn whole, as any frame.
constexpr int kWarmUpFrames = 30;

// The whole game drawn as the window draws it headless: SDL's software renderer into a 1280x720
// picture, with the shipped art, fonts and texts. Each iteration is one busy frame: the game runs a
// frame after a change, and the picture is drawn and finished.
class DrawnGame {
  public:
    DrawnGame() : layout_(1280, 720) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, app::SceneRenderer::kScaleQuality);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) throw std::runtime_error(SDL_GetError());
        fonts_ = std::make_unique<app::FontSet>();
        if (!fonts_->Ok()) throw std::runtime_error(fonts_->Error());
        text_ = std::make_unique<app::TextRenderer>(renderer_, *fonts_);
        pictures_ = std::make_unique<app::Pictures>(renderer_, GameScene::DefaultContentFolder() / "art");
        scene_ = std::make_unique<app::SceneRenderer>(renderer_, *pictures_, *text_);
        driver_ = std::make_unique<Driver>([](Engine& engine) {
            auto problems = GameScene::Build(engine, GameScene::DefaultContentFolder());
            if (!problems.empty()) throw std::runtime_error(problems.front());
        });
        driver_->Load();
        driver_->RunFrames(2);
    }
    ~DrawnGame() {
        driver_.reset();
        scene_.reset();
        pictures_.reset();
        text_.reset();
        fonts_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        SDL_Quit();
    }
    Driver& driver() { return *driver_; }
    // Runs one game frame and draws it; notes how long that took.
    void Frame() {
        const auto start = std::chrono::steady_clock::now();
        driver_->RunFrames(1);
        DrawNow();
        frameMs_.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // The slowest frames, the share of the drawn items that the last frame copied from the kept
    // underlay, and the items drawn.
    void Report(benchmark::State& state) {
        if (frameMs_.empty()) return;
        std::sort(frameMs_.begin(), frameMs_.end());
        state.counters["p99_ms"] = frameMs_[std::min(frameMs_.size() - 1, frameMs_.size() * 99 / 100)];
        state.counters["items"] = static_cast<double>(lastItems_);
        state.counters["kept"] = static_cast<double>(scene_->KeptItems());
    }
    void Measure() { frameMs_.clear(); }
    void DrawNow() {
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        app::DrawList list = app::DrawList::Collect(driver_->engine().scene(), layout_, app::DrawState{});
        lastItems_ = list.items().size();
        scene_->Draw(list, layout_, now);
        SDL_RenderPresent(renderer_);
    }
    // Closes what opened by itself (messages, a decision), and draws the frame after.
    void CloseMessages() {
        while (driver_->Click("InformationPanelClose") || driver_->Click("GainInformationPanelClose") ||
               driver_->Click("DecisionNo"))
            driver_->RunFrames(1);
        DrawNow();
    }
    // Draws until every picture is sharp (no stand-ins), as the window does after a change.
    void Settle() {
        for (int i = 0; i < 200; ++i) {
            Frame();
            if (!scene_->WantsRedraw()) return;
            SDL_Delay(5);
        }
    }

  private:
    app::Layout layout_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<app::FontSet> fonts_;
    std::unique_ptr<app::TextRenderer> text_;
    std::unique_ptr<app::Pictures> pictures_;
    std::unique_ptr<app::SceneRenderer> scene_;
    std::unique_ptr<Driver> driver_;
    std::vector<double> frameMs_;
    size_t lastItems_ = 0;
};

// The yardstick: the same renderer clearing and finishing an empty picture, nothing else.
void BareFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 30, 30, 46, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
}
BENCHMARK(BareFrame)->Unit(benchmark::kMillisecond);

// Rapid clicking on the phone: every frame a press, its effect and the new amounts.
void BusyFrameClicking(benchmark::State& state) {
    DrawnGame game;
    Driver& driver = game.driver();
    // A new game asks for the character first; presses on the phone count once it is made.
    driver.Click("Portrait1");
    driver.Type("NickField", "Bench");
    driver.Type("CityField", "Kraków");
    driver.RunFrames(1);
    driver.Click("CreateCharacterButton");
    driver.RunFrames(2);
    game.CloseMessages();
    game.Settle();
    if (!driver.Press("ClickObject")) {
        state.SkipWithError("the phone cannot be pressed");
        return;
    }
    auto tap = [&](bool timed) {
        driver.Press("ClickObject");
        game.Frame();
        if (GameManagear::Instance && GameManagear::Instance->guiActivated > 0) {
            // A decision (or a message) came up and would swallow the presses: the player answers it,
            // off the clock, and goes on tapping. The clock can only be paused inside the timed loop.
            if (timed) state.PauseTiming();
            game.CloseMessages();
            if (timed) state.ResumeTiming();
        }
    };
    // Half a second of tapping first: the figure is of frames well into a busy stretch.
    for (int i = 0; i < kWarmUpFrames; ++i) tap(false);
    game.Measure();
    for (auto _ : state) tap(true);
    game.Report(state);
}
BENCHMARK(BusyFrameClicking)->Unit(benchmark::kMillisecond);

// The shop list scrolled a little every frame.
void BusyFrameShopScrolled(benchmark::State& state) {
    DrawnGame game;
    game.driver().Click("ShopButton");
    game.Settle();
    ScrollRect* list = nullptr;
    for (ScrollRect* area : game.driver().engine().scene().FindComponents<ScrollRect>()) {
        if (area->isActiveAndEnabled()) list = area;
    }
    if (!list) {
        state.SkipWithError("the shop has no scrolling list");
        return;
    }
    float step = 12;
    int frame = 0;
    auto scroll = [&] {
        if (++frame % 100 == 0) step = -step;  // back and forth through the list
        list->ScrollBy(step);
        game.Frame();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) scroll();
    game.Measure();
    for (auto _ : state) scroll();
    game.Report(state);
}
BENCHMARK(BusyFrameShopScrolled)->Unit(benchmark::kMillisecond);

}  // namespace
