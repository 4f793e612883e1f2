// One contact step with the factory's collider mix: five areas that never move (the two
// honeycombs, the two turning marks and the pests' exit) and a pest of two boxes (its body and
// its mouth) walking to and fro across them, so contacts begin, go on and end. And the pointer
// over the factory scene: what is on top at a point, with the interface unchanged since the last
// query (/0) and with an interface object shown or hidden before every query (/1).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchRuntime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/Pointer.h"
#include "engine/world/World.h"

namespace {

struct Area {
    const char* name;
    hf::Vec3 at;
    hf::Vec2 size;
};

constexpr Area kStill[] = {
    {"HoneyComb", {2.2f, 2.4f, 0}, {0.8f, 0.8f}},   {"HoneyComb2", {2.9f, 1.6f, 0}, {0.7f, 0.7f}},
    {"PestFlip", {-0.2f, -0.55f, 0}, {0.2f, 1.0f}}, {"PestFlipFalse", {2.55f, 0, 0}, {1.2f, 0.2f}},
    {"PestExit", {-4.3f, 1.6f, 0}, {0.2f, 1.0f}},
};

void BM_PhysicsStepFactoryMix(benchmark::State& state) {
    hf::AudioDevice audio;
    auto run = hf::bench::MakeGameRuntime(audio);
    hf::World& world = run->world;
    for (const Area& a : kStill) {
        hf::GameObject& o = world.CreateObject(a.name);
        o.position = a.at;
        o.Add<hf::BoxCollider2D>().size = a.size;
    }
    hf::GameObject& pest = world.CreateObject("Snail");
    pest.Add<hf::BoxCollider2D>().size = {0.7f, 0.5f};
    hf::GameObject& mouth = world.CreateObject("Mouth", &pest);
    mouth.position = {-0.25f, -0.05f, 0};
    mouth.Add<hf::BoxCollider2D>().size = {0.2f, 0.2f};
    // Along a line that crosses the turning mark and the lower honeycomb's reach.
    float x = -5, dx = 0.02f;
    for (auto _ : state) {
        x += dx;
        if (x > 5 || x < -5) dx = -dx;
        pest.position = {x, 0.1f * x, 0};
        world.physics.Step();
    }
    benchmark::DoNotOptimize(world.physics.ContactCount());
}
BENCHMARK(BM_PhysicsStepFactoryMix);

void BM_PointerOverFactory(benchmark::State& state) {
    hf::AudioDevice audio;
    auto run = hf::bench::MakeGameRuntime(audio);
    hf::World& world = run->world;
    world.LoadSceneNow("Game");
    world.Frame();
    // A small interface object shown and hidden: the interface has changed.
    hf::GameObject& toggled = world.CreateObject("Toggled", world.Find("Canvas"));
    toggled.ui = true;
    const bool change = state.range(0) != 0;
    for (auto _ : state) {
        if (change) toggled.SetActive(!toggled.ActiveSelf());
        benchmark::DoNotOptimize(hf::ObjectAt(world, {360, 900}));
    }
}
BENCHMARK(BM_PointerOverFactory)->Arg(0)->Arg(1);

}  // namespace
