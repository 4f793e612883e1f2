// Copies of the game's templates made and removed as the factory makes and removes them all
// the time (bees, honey markers, background bees, clouds): each round makes sixteen copies,
// lets them start in a frame and removes them in the next. /0 keeps no removed copies, so
// every copy is allocated and filled anew; /48 keeps up to 48 objects per template, as the
// game does, to make the next copies of. "per_copy" is the time of one copy's whole life.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/BenchRuntime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace {

constexpr std::array kTemplates = {"Bee", "FloatingPointsBee", "BeesBack1", "CloudMain1"};
constexpr int kCopiesPerRound = 16;

void BM_SpawnAndRemove(benchmark::State& state) {
    hf::AudioDevice audio;
    auto run = hf::bench::MakeGameRuntime(audio);
    hf::World& world = run->world;
    world.clock.SetFixedFrameTime(1.0f / 64);
    world.KeepRemovedCopies(static_cast<size_t>(state.range(0)));
    std::vector<hf::TemplateRef> templates;
    for (const char* name : kTemplates) templates.push_back(world.FindTemplate(name));
    std::vector<hf::Handle<hf::GameObject>> copies;
    for (auto _ : state) {
        copies.clear();
        for (int i = 0; i < kCopiesPerRound; ++i) {
            const hf::TemplateRef& t = templates[static_cast<size_t>(i) % templates.size()];
            copies.emplace_back(&world.Instantiate(t, hf::Vec3{static_cast<float>(i), 0, 0}));
        }
        world.Frame();  // they start
        for (const auto& copy : copies)
            if (copy) world.Destroy(*copy.Get());
        world.Frame();  // and go
    }
    state.SetItemsProcessed(state.iterations() * kCopiesPerRound);
    state.counters["per_copy"] = benchmark::Counter(
        kCopiesPerRound, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpawnAndRemove)->Arg(0)->Arg(48);

}  // namespace
