#pragma once
// Ten simulated minutes of a scene with the factory at its strongest (bee level 13, product
// level 10, machine speed 11), timed without its set-up and tear-down. "sim_s_per_wall_s" is how
// many simulated seconds run in one second of wall time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchRuntime.h"
#include "game/state/SharedState.h"

namespace hf::bench {

inline constexpr double kSoakSeconds = 600;

// `before(prefs)` runs on the store before the scene loads, `after(world)` once it has.
template <class Before, class After>
void Soak(benchmark::State& state, const std::string& scene, Before before, After after) {
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AudioDevice audio;
        auto run = MakeGameRuntime(audio);
        before(*run->prefs);
        World& world = run->world;
        world.clock.SetFixedFrameTime(1.0f / 60);
        world.LoadSceneNow(scene);
        after(world);
        SharedState::BeeLevel = 13;
        SharedState::ProductLevel = 10;
        SharedState::MachineSpeed = 11;
        state.ResumeTiming();
        while (world.clock.Time() < kSoakSeconds) world.Frame();
        objects = world.Objects().size();
        benchmark::DoNotOptimize(SharedState::Money);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(kSoakSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["objects_at_end"] = static_cast<double>(objects);
}

}  // namespace hf::bench
