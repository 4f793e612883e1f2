// Saving the progress: SaveAllData writes the 48 keys, all changed, and the frame's end commits them in one
// transaction, to the store on disk (WAL with full sync, as the game runs it). Each save is
// timed alone, as the frame sees it; the median, the 95th and 99th percentiles and the longest
// are reported as counters, in microseconds. /0 commits in the frame (the console's and the
// tests' way), /1 hands the commit to the writer thread (the window's way): a frame still
// saves every 1/60 s of wall time, so the writer is sometimes still busy with the one before.
// The store lives in HF_BENCH_DATA_DIR, or in the temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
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
    const bool background = state.range(0) != 0;
    prefs.CommitInBackground(background);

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
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        // The rest of a frame of 1/60 s, for the writer to catch up as it would in the window.
        if (background) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    if (!prefs.Flush()) state.SkipWithError("the last commit failed");
    if (!micros.empty()) {
        state.counters["median_us"] = Percentile(micros, 0.5);
        state.counters["p95_us"] = Percentile(micros, 0.95);
        state.counters["p99_us"] = Percentile(micros, 0.99);
        state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
    }
    state.counters["transactions"] = static_cast<double>(prefs.TransactionsCommitted());
    run.reset();
    fs::remove_all(dataDir);
}
BENCHMARK(BM_SaveAllDataCommitted)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
