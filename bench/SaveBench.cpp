/*
 * Times four steps of saving and loading a player record: turning it into JSON text, parsing that
 * text, and both again with a file in between. The benchmarks share one richly filled record from
 * FullRecord, so their figures can be compared. The record is made ahead of the timed loops, and
 * the two file benchmarks delete their folders after theirs, so neither cost is counted.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/Storage.h"
#include "state/SaveCodec.h"

namespace {

// A record with every field away from its default, the way a long-played game looks.
PlayerStatsInstance FullRecord() {
    PlayerStatsInstance record;
    record.actualAttention = 123456789012.345;
    record.actualCash = 98765.4321;
    record.actualAttenionIdleGain = 4321.125;
    record.actualAttentionClickGain = 77.7;
    record.clickAttentionBooster = 3.35f;
    record.idleAttentionBooster = 2.1f;
    // Letters outside ASCII take more than one byte in UTF-8, so the text handling meets more than
    // plain characters.
    record.characterNick = "zażółć";
    record.characterCity = "łódź";
    record.gameLanguage = "pl";
    record.gender = "Female";
    record.lastTime = 1718000000;
    record.savedCheatTime = 1718000000;
    for (int i = 0; i < 25; ++i) {
        record.shopProgress[i] = i * 13;
        record.studyProgress[i] = i;
        record.workProgress[i] = i * 3;
        record.DoneRisikActions[i] = i % 4;
        record.shopGivedAttentionClickGain[i] = i * 1234.56789;
        record.shopGivedAttentionIdleGain[i] = i * 98.7654321;
        // Thirds have no exact binary or short decimal form, so this array brings in numbers with
        // many digits; element 1 is 0.333...
        record.shopGivedCashIdleGain[i] = i / 3.0;
        record.shopProgressMultipler[i] = static_cast<float>(i) * 0.05f;
    }
    for (int i = 0; i < 100; ++i) record.lennyUnlock[i] = i % 2;
    for (int i = 0; i < 35; ++i) record.secretUnlock[i] = i * 7;
    return record;
}

void BM_SaveToJson(benchmark::State& state) {
    const PlayerStatsInstance record = FullRecord();
    for (auto _ : state) {
        std::string text = SaveCodec::ToJson(record);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SaveToJson);

void BM_SaveFromJson(benchmark::State& state) {
    // The text is made once, ahead of the loop, so that only parsing is timed.
    const std::string text = SaveCodec::ToJson(FullRecord());
    for (auto _ : state) {
        SaveCodec::ParseResult parsed = SaveCodec::FromJson(text);
        benchmark::DoNotOptimize(parsed.record);
    }
    // The total is what lets the library report bytes per second: 1000 iterations over a 5000-byte
    // text count as 5,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SaveFromJson);

// The whole save as the game does it: serialize, then write Save.json atomically (temporary file,
// flush to disk, rename).
void BM_SaveToFile(benchmark::State& state) {
    const PlayerStatsInstance record = FullRecord();
    // This folder differs from the one used for loading, so neither benchmark can remove or
    // overwrite the other's file.
    platform::Storage storage(std::filesystem::temp_directory_path() / "attention-span-bench");
    for (auto _ : state) {
        auto written = storage.WriteAllText("Save.json", SaveCodec::ToJson(record));
        benchmark::DoNotOptimize(written);
    }
    std::filesystem::remove_all(storage.Folder());
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMicrosecond);

// The whole load: read Save.json and parse it into a record.
void BM_LoadFromFile(benchmark::State& state) {
    platform::Storage storage(std::filesystem::temp_directory_path() / "attention-span-bench-load");
    // One write before the loop gives each iteration the same file to read.
    storage.WriteAllText("Save.json", SaveCodec::ToJson(FullRecord()));
    for (auto _ : state) {
        auto parsed = SaveCodec::FromJson(storage.ReadAllText("Save.json").text);
        benchmark::DoNotOptimize(parsed);
    }
    std::filesystem::remove_all(storage.Folder());
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace
