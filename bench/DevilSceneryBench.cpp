// Ten simulated minutes of the factory in devil mode at its strongest, with the background
// scenery and the score feedback live, beside the same run with them taken out of the scene.
// "sim_s_per_wall_s" is simulated seconds per second of wall time; "peak_rss_kib" the
// process's peak memory so far (run one case per process to read it for that case alone).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <vector>

#include "bench/BenchRuntime.h"
#include "game/feedback/ScoreFeedback.h"
#include "game/scenery/Scenery.h"
#include "game/state/GameController.h"

namespace {

using hf::GameController;

constexpr double kSimulatedSeconds = 600;

// Removes every object that carries scenery or score feedback.
void TakeOutSceneryAndFeedback(hf::World& world) {
    std::vector<const hf::TypeInfo*> types{&hf::ScoreCounter::StaticType(), &hf::ScorePanel::StaticType()};
    for (size_t i = 0; i < hf::ScenerySpawnerFamily::kSize; ++i)
        types.push_back(&hf::ScenerySpawnerFamily::TypeAt(i));
    for (const hf::TypeInfo* t : types)
        for (hf::Component* c : world.FindAll(*t)) world.Destroy(c->gameObject());
}

void RunDevil(benchmark::State& state, bool sceneryLive) {
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hf::AudioDevice audio;
        auto run = hf::bench::MakeGameRuntime(audio);
        run->prefs->SetInt("WallpaperSky", 1);  // the devil's sky and music
        hf::World& world = run->world;
        world.clock.SetFixedFrameTime(1.0f / 60);
        world.LoadSceneNow("Game");
        if (!sceneryLive) TakeOutSceneryAndFeedback(world);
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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(kSimulatedSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["objects_at_end"] = static_cast<double>(objects);
    state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}

void BM_DevilSceneryLive(benchmark::State& state) {
    RunDevil(state, true);
}
void BM_DevilSceneryOff(benchmark::State& state) {
    RunDevil(state, false);
}

BENCHMARK(BM_DevilSceneryLive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DevilSceneryOff)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
