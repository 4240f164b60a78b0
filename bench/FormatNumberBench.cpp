#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "state/NumberFormat.h"

namespace {

// The HUD formats attention and cash every frame; amounts of every size, cash and attention alike.
void BM_FormatShortNumber(benchmark::State& state) {
    constexpr std::array<double, 8> kAmounts{0.0, 42.125, 999.996, 1500.0, 7.5e8, 1.005e15, -2.5e21, 9.9e35};
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = FormatShortNumber(kAmounts[i % kAmounts.size()], (i & 8) != 0, ",");
        benchmark::DoNotOptimize(text);
        ++i;
    }
}
BENCHMARK(BM_FormatShortNumber);

}  // namespace
