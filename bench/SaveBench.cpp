// Saving the progress: SaveAllData writes the 48 keys, all changed, and the frame's end commits them in one
// transaction, to the store on disk (WAL with full sync, as the game runs it). Each save is
// timed alone; the median and the 95th percentile are reported as counters, in microseconds.
// The store lives in HF_BENCH_DATA_DIR, or in the temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchRuntime.h"
#include "game/factory/GameController.h"
#include "game/state/SaveData.h"

namespace {

namespace fs = std::filesystem;
using hf::GameController;
using hf::SharedState;

fs::path BenchDataDir() {
    if (const char* d = std::getenv("HF_BENCH_DATA_DIR"); d && *d) return fs::path(d) / "hf-save-bench";
    return fs::temp_directory_path() / "hf-save-bench";
}

double Percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    const size_t i =
        std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size())));
    return samples[i];
}

void BM_SaveAllDataCommitted(benchmark::State& state) {
    const fs::path dataDir = BenchDataDir();
    fs::remove_all(dataDir);
    hf::AudioDevice audio;
    auto run = hf::bench::MakeGameRuntime(audio, dataDir);
    run->world.LoadSceneNow("Game");
    GameController* controller = run->world.FindFirst<GameController>();
    hf::Prefs& prefs = *run->prefs;

    int32_t changes = 1;
    std::vector<double> micros;
    micros.reserve(100000);
    for (auto _ : state) {
        // Every saved field changes, so all 48 keys are written.
        for (const hf::SavedKey& row : hf::SavedKeys()) {
            void* field = row.field->Address(controller);
            if (row.IsFloat())
                *static_cast<float*>(field) = static_cast<float>(changes % 65536);
            else
                *static_cast<int32_t*>(field) = changes;
        }
        ++changes;
        const auto start = std::chrono::steady_clock::now();
        controller->SaveAllData();
        if (!prefs.Commit()) state.SkipWithError("the commit failed");
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    if (!micros.empty()) {
        state.counters["median_us"] = Percentile(micros, 0.5);
        state.counters["p95_us"] = Percentile(micros, 0.95);
        state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
    }
    state.counters["transactions"] = static_cast<double>(prefs.TransactionsCommitted());
    run.reset();
    fs::remove_all(dataDir);
}
BENCHMARK(BM_SaveAllDataCommitted)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
