// Ten simulated minutes of the production floor at its strongest (bee level 13, product
// level 10, machine speed 11), on the floor's own scene and inside the whole factory scene.
// "sim_s_per_wall_s" is how many simulated seconds run in one second of wall time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchRuntime.h"
#include "game/state/GameController.h"

namespace {

using hf::GameController;

constexpr double kSimulatedSeconds = 600;

void RunFloor(benchmark::State& state, const std::string& scene) {
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hf::AudioDevice audio;
        auto run = hf::bench::MakeGameRuntime(audio);
        hf::World& world = run->world;
        world.clock.SetFixedFrameTime(1.0f / 60);
        world.LoadSceneNow(scene);
        GameController::BeeLevel = 13;
        GameController::ProductLevel = 10;
        GameController::MachineSpeed = 11;
        state.ResumeTiming();
        while (world.clock.Time() < kSimulatedSeconds) world.Frame();
        objects = world.Objects().size();
        benchmark::DoNotOptimize(GameController::Money);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(kSimulatedSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["objects_at_end"] = static_cast<double>(objects);
}

void BM_FloorSoak(benchmark::State& state) {
    RunFloor(state, "GameFloor");
}
void BM_FactorySoak(benchmark::State& state) {
    RunFloor(state, "Game");
}

BENCHMARK(BM_FloorSoak)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FactorySoak)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
