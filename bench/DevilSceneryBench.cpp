// Ten simulated minutes of the factory in devil mode at its strongest, with the background
// scenery and the score feedback live, beside the same run with them taken out of the scene.
// "sim_s_per_wall_s" is simulated seconds per second of wall time; "peak_rss_kib" the
// process's peak memory so far (run one case per process to read it for that case alone).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "bench/Soak.h"
#include "game/feedback/ScoreFeedback.h"
#include "game/scenery/Scenery.h"

namespace {

// Removes every object that carries scenery or score feedback.
void TakeOutSceneryAndFeedback(hf::World& world) {
    std::vector<const hf::TypeInfo*> types{&hf::ScoreCounter::StaticType(), &hf::ScorePanel::StaticType()};
    for (size_t i = 0; i < hf::ScenerySpawnerFamily::kSize; ++i)
        types.push_back(&hf::ScenerySpawnerFamily::TypeAt(i));
    for (const hf::TypeInfo* t : types)
        for (hf::Component* c : world.FindAll(*t)) world.Destroy(c->gameObject());
}

void RunDevil(benchmark::State& state, bool sceneryLive) {
    hf::bench::Soak(
        state, "Game",
        [](hf::Prefs& prefs) { prefs.SetInt("WallpaperSky", 1); },  // the devil's sky and music
        [sceneryLive](hf::World& world) {
            if (!sceneryLive) TakeOutSceneryAndFeedback(world);
        });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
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
