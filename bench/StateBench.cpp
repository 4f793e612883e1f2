// One frame of the factory scene: the controller's tick with the sound components, alone and
// within a whole frame of the world (floor, timers, removals, the store's commit).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchRuntime.h"
#include "engine/core/Int32.h"
#include "game/factory/GameController.h"
#include "game/feedback/Sounds.h"

namespace {

using hf::GameController;
using hf::SharedState;

struct Factory {
    Factory() {
        run = hf::bench::MakeGameRuntime(audio);
        run->world.clock.SetFixedFrameTime(1.0f / 60);
        run->prefs->SetFloat("Fx", 0.5f);
        run->world.LoadSceneNow("Game");
        controller = run->world.FindFirst<GameController>();
        sounds = hf::bench::FamilyComponents<hf::SoundFamily>(run->world);
    }
    // A busy frame's news: money and honey come in, experience fills the bar.
    static void Earn() {
        SharedState::Money = SharedState::Money >= 900000 ? 0 : SharedState::Money + 10;
        hf::AddWrapped(SharedState::HoneyTotol, 1);
        SharedState::currentExp += 0.5f;
    }

    hf::AudioDevice audio;
    std::unique_ptr<hf::Runtime> run;
    GameController* controller = nullptr;
    std::vector<hf::Component*> sounds;
};

void BM_FactoryTick(benchmark::State& state) {
    Factory f;
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        Factory::Earn();
        f.controller->Update(dt);
        for (hf::Component* s : f.sounds) s->Update(dt);
        benchmark::DoNotOptimize(SharedState::showExp);
    }
    state.counters["sounds"] = static_cast<double>(f.sounds.size());
}
BENCHMARK(BM_FactoryTick)->Unit(benchmark::kMicrosecond);

void BM_FactoryFrame(benchmark::State& state) {
    Factory f;
    for (auto _ : state) {
        Factory::Earn();
        f.run->world.Frame();
    }
}
BENCHMARK(BM_FactoryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
