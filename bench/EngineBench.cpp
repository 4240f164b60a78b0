#include <benchmark/benchmark.h>

#include "platform/Driver.h"
#include "platform/Image.h"
#include "platform/Rigidbody2D.h"
#include "platform/Text.h"

using namespace platform;

namespace {

// Something every object does each frame, like the game's buttons recomputing their state.
class Ticker : public Component {
  public:
    void Update() override { ++ticks; }
    long ticks = 0;
};

void EmptySceneFrame(benchmark::State& state) {
    Driver driver;
    driver.Load();
    for (auto _ : state) driver.RunFrames(1);
}
BENCHMARK(EmptySceneFrame);

// 200 objects: UI labels and pictures with an updating component, and a few falling bodies.
void SceneOf200ObjectsFrame(benchmark::State& state) {
    Driver driver([](Engine& engine) {
        GameObject& canvas = engine.scene().CreateObject("Canvas");
        for (int i = 0; i < 200; ++i) {
            GameObject& o = canvas.AddChild("Object" + std::to_string(i));
            if (i % 2) {
                o.AddComponent<Text>().text = "label";
            } else {
                o.AddComponent<Image>().picture = "button";
            }
            o.AddComponent<Ticker>();
            if (i % 20 == 0) o.AddComponent<Rigidbody2D>().gravityScale = 0;
        }
    });
    driver.Load();
    for (auto _ : state) driver.RunFrames(1);
}
BENCHMARK(SceneOf200ObjectsFrame);

}  // namespace
