// One factory frame with every research and upgrade timer running: the controller's tick
// (research, upgrade and staff steps included) with the workers' animation components, alone
// and within a whole frame of the world.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Runtime.h"
#include "game/GameTypes.h"
#include "game/progression/ResearchAnimation.h"
#include "game/state/GameController.h"

namespace {

using hf::GameController;

// Lengths that no run of the benchmark reaches, so every timer keeps running.
constexpr float kEndless = 1e9f;

struct BusyFactory {
    BusyFactory() {
        static const bool registered = [] {
            hf::RegisterEngineTypes(hf::Types());
            hf::RegisterGameTypes(hf::Types());
            return true;
        }();
        (void)registered;
        hf::Types().ResetClassWide();
        hf::RuntimeOptions o;
        o.assets = HF_SOURCE_ASSETS;
        o.echoLog = false;
        run = std::make_unique<hf::Runtime>(o, audio);
        run->world.clock.SetFixedFrameTime(1.0f / 60);
        run->world.LoadSceneNow("Game");
        run->world.Frame();
        gc = run->world.FindFirst<GameController>();
        GameController::Money = 100000;
        gc->HireStaff(hf::kStaff[0]);
        gc->UpgradeBee(hf::kBeeResearch[0]);
        for (size_t m = 0; m < hf::kMachines.size(); ++m) gc->StartUpgrade(hf::kUpgrades[2 * m]);
        GameController::currentResearchDelay = kEndless;
        for (const hf::MachineRow& machine : hf::kMachines) *machine.length = kEndless;
        for (size_t i = 0; i < hf::ResearchAnimationFamily::kSize; ++i)
            for (hf::Component* c : run->world.FindAll(hf::ResearchAnimationFamily::TypeAt(i)))
                workers.push_back(c);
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
    if (GameController::Research != 1 || !f.gc->UpgradeInProgress[6]) state.SkipWithError("a timer stopped");
}
BENCHMARK(BM_FactoryTickAllTimers)->Unit(benchmark::kMicrosecond);

void BM_FactoryFrameAllTimers(benchmark::State& state) {
    BusyFactory f;
    for (auto _ : state) f.run->world.Frame();
    if (GameController::Research != 1 || !f.gc->UpgradeInProgress[6]) state.SkipWithError("a timer stopped");
}
BENCHMARK(BM_FactoryFrameAllTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
