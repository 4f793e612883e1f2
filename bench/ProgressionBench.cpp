// One factory frame with every research and upgrade timer running: the controller's tick
// (research, upgrade and staff steps included) with the workers' animation components, alone
// and within a whole frame of the world.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchRuntime.h"
#include "game/factory/GameController.h"
#include "game/progression/ResearchAnimation.h"

namespace {

using hf::GameController;
using hf::SharedState;

// Lengths that no run of the benchmark reaches, so every timer keeps running.
constexpr float kEndless = 1e9f;

struct BusyFactory {
    BusyFactory() {
        run = hf::bench::MakeGameRuntime(audio);
        run->world.clock.SetFixedFrameTime(1.0f / 60);
        run->world.LoadSceneNow("Game");
        run->world.Frame();
        gc = run->world.FindFirst<GameController>();
        SharedState::Money = 100000;
        gc->HireStaff(hf::kStaff[0]);
        gc->UpgradeBee(hf::kBeeResearch[0]);
        for (size_t m = 0; m < hf::kMachines.size(); ++m) gc->StartUpgrade(hf::kUpgrades[2 * m]);
        SharedState::currentResearchDelay = kEndless;
        for (const hf::MachineRow& machine : hf::kMachines) *machine.length = kEndless;
        workers = hf::bench::FamilyComponents<hf::ResearchAnimationFamily>(run->world);
    }

    hf::AudioDevice audio;
    std::unique_ptr<hf::Runtime> run;
    GameController* gc = nullptr;
    std::vector<hf::Component*> workers;
};

void BM_FactoryTickAllTimers(benchmark::State& state) {
    BusyFactory f;
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        f.gc->Update(dt);
        for (hf::Component* w : f.workers) w->Update(dt);
        benchmark::DoNotOptimize(f.gc->DelayResearch);
    }
    state.counters["workers"] = static_cast<double>(f.workers.size());
    if (SharedState::Research != 1 || !f.gc->UpgradeInProgress[6]) state.SkipWithError("a timer stopped");
}
BENCHMARK(BM_FactoryTickAllTimers)->Unit(benchmark::kMicrosecond);

void BM_FactoryFrameAllTimers(benchmark::State& state) {
    BusyFactory f;
    for (auto _ : state) f.run->world.Frame();
    if (SharedState::Research != 1 || !f.gc->UpgradeInProgress[6]) state.SkipWithError("a timer stopped");
}
BENCHMARK(BM_FactoryFrameAllTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
