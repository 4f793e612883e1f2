// A frame's commit to the store on disk with one changed key, alone (argument 0) or with an
// achievement increment and a score post of the local game-services profile in the same
// transaction (argument 1): what a milestone's frame adds to the commit. The store lives in
// HF_BENCH_DATA_DIR, or in the temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/LocalGameServices.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFile() {
    const char* d = std::getenv("HF_BENCH_DATA_DIR");
    return (d && *d ? fs::path(d) : fs::temp_directory_path()) / "hf-services-bench" / "progress.db";
}

void BM_CommitWithProfile(benchmark::State& state) {
    const bool withProfile = state.range(0) != 0;
    const fs::path file = BenchFile();
    fs::remove_all(file.parent_path());
    hf::Log log;
    log.SetEcho(false);
    {
        auto prefs = hf::Prefs::Open(file, log);
        hf::LocalGameServices games(*prefs, log);
        int32_t frame = 0;
        for (auto _ : state) {
            ++frame;
            prefs->SetInt("Money", frame);
            if (withProfile) {
                // One step a frame, a new achievement every 100 frames: every frame changes one.
                games.IncrementAchievement("achievement_" + std::to_string(frame / 100), 1, {});
                games.ReportScore("leaderboard_leaderboards", frame, {});
            }
            if (!prefs->Commit()) state.SkipWithError("the commit failed");
        }
        state.counters["transactions"] = static_cast<double>(prefs->TransactionsCommitted());
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_CommitWithProfile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
