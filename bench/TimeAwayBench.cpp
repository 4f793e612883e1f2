// The catch-up of one hour away from a strong devil-mode store, with the pests tapped as they
// come, played as the window plays it (slices of its per-frame budget) and timed without the
// set-up. "sim_s_per_wall_s" is simulated seconds per second of wall time: twelve hours in
// under five seconds needs 8640.
#include <benchmark/benchmark.h>

#include "bench/BenchRuntime.h"
#include "game/state/SharedState.h"
#include "tests/support/DevilStore.h"

namespace {

constexpr double kAwaySeconds = 3600;
constexpr double kSliceSeconds = 0.011;  // the window's

void BM_TimeAwayDevilHour(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        hf::AudioDevice audio;
        auto run = hf::bench::MakeGameRuntime(audio);
        hf::testing::WriteDevilStore(*run->prefs);
        run->app.SetNextTimeAway(kAwaySeconds);
        hf::World& world = run->world;
        world.LoadSceneNow("Game");
        state.ResumeTiming();
        while (world.fastForward.Active()) world.fastForward.PlaySlice(world, kSliceSeconds);
        benchmark::DoNotOptimize(hf::SharedState::Money);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(kAwaySeconds, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_TimeAwayDevilHour)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
