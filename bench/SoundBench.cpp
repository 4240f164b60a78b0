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

// Synthesising the music loop, as every start of the window does on its audio thread.
void MusicSynthesis(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        samples = app::SoundSynth::RenderMusic().size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["KiB"] = static_cast<double>(samples * sizeof(int16_t)) / 1024;
}
BENCHMARK(MusicSynthesis)->Unit(benchmark::kMillisecond);

const int kRegistered = [] {
    for (const std::string& name : app::SoundSynth::ClipNames()) {
        benchmark::RegisterBenchmark(("ClipSynthesis/" + name).c_str(), [name](benchmark::State& state) {
            ClipSynthesis(state, name);
        })->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace
