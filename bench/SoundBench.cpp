#include <benchmark/benchmark.h>

#include <string>

#include "frontend/SoundSynth.h"

namespace {

// Synthesising one clip, as its first play in a window does unless the clip was made ahead.
void ClipSynthesis(benchmark::State& state, const std::string& name) {
    size_t samples = 0;
    for (auto _ : state) {
        samples = app::SoundSynth::Render(name).size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["KiB"] = static_cast<double>(samples * sizeof(int16_t)) / 1024;
}

const int kRegistered = [] {
    for (const std::string& name : app::SoundSynth::ClipNames()) {
        benchmark::RegisterBenchmark(("ClipSynthesis/" + name).c_str(), [name](benchmark::State& state) {
            ClipSynthesis(state, name);
        })->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace
