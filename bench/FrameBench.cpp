// The cost of one frame of the world with many small components, beside plain loops that do
// the same work over plain structs. "per_comp" is the time per component per frame. The
// factory's own mix is mostly components without a per-frame step (colliders, pictures, texts,
// sources, buttons): BM_WorldFrameFactoryMix has one stepping component in ten, as the factory
// scene does, and one object in a hundred replaced every frame, as bees and products come and go.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/scene/Codecs.h"

namespace {

// Three small component kinds, each with a little per-frame work.
class BenchMover : public hf::Component {
    HF_COMPONENT(BenchMover)
public:
    float speed = 0.5f;
    void Update(float dt) override { gameObject().Translate(speed * dt, 0); }
};

class BenchCounter : public hf::Component {
    HF_COMPONENT(BenchCounter)
public:
    int32_t count = 0;
    void Update(float) override { ++count; }
};

class BenchFlag : public hf::Component {
    HF_COMPONENT(BenchFlag)
public:
    bool on = false;
    int32_t flips = 0;
    void Update(float) override {
        // Only a change from off to on counts, so two frames add one flip.
        on = !on;
        flips += on ? 1 : 0;
    }
};

// A component with no per-frame step, like most of the factory's.
class BenchStill : public hf::Component {
    HF_COMPONENT(BenchStill)
public:
    int32_t value = 0;
};

HF_DESCRIBE(BenchStill, b) {}
HF_DESCRIBE(BenchMover, b) {
    HF_FIELD(b, speed);
}
HF_DESCRIBE(BenchCounter, b) {}
HF_DESCRIBE(BenchFlag, b) {}

// Call this after the timed loop, when the iteration count is final. The rate flag multiplies n by
// the iterations and divides by the time, and the invert flag turns that into time per component:
// 1000 components in a 50 microsecond frame give 50 nanoseconds.
void PerComponent(benchmark::State& state, int64_t n) {
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_comp"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The engine alone on the source tree's assets, with a quiet log and frames of 1/60 s.
std::unique_ptr<hf::Runtime> QuietRuntime(hf::AudioDevice& audio) {
    hf::RuntimeOptions o;
    o.assets = HF_SOURCE_ASSETS;
    o.echoLog = false;
    auto rt = std::make_unique<hf::Runtime>(o, audio);
    rt->world.clock.SetFixedFrameTime(1.0f / 60);
    return rt;
}

void BM_WorldFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    hf::AudioDevice audio;
    const std::unique_ptr<hf::Runtime> rt = QuietRuntime(audio);
    hf::World& world = rt->world;
    for (int i = 0; i < n; ++i) {
        hf::GameObject& obj = world.CreateObject("Thing");
        switch (i % 3) {
            case 0:
                obj.Add<BenchMover>();
                break;
            case 1:
                obj.Add<BenchCounter>();
                break;
            default:
                obj.Add<BenchFlag>();
                break;
        }
    }
    world.Frame();  // everything starts
    for (auto _ : state) world.Frame();
    benchmark::DoNotOptimize(world.FindFirst<BenchCounter>()->count);
    PerComponent(state, n);
}

// One object in ten steps (the three kinds in turn); the rest hold components without a step.
// Each frame one object in a hundred goes and a new one of the same kind takes its place.
void BM_WorldFrameFactoryMix(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    hf::AudioDevice audio;
    const std::unique_ptr<hf::Runtime> rt = QuietRuntime(audio);
    hf::World& world = rt->world;
    auto make = [&world](int i) -> hf::GameObject& {
        hf::GameObject& obj = world.CreateObject("Thing");
        if (i % 10 != 0) {
            obj.Add<BenchStill>();
            return obj;
        }
        switch (i / 10 % 3) {
            case 0:
                obj.Add<BenchMover>();
                break;
            case 1:
                obj.Add<BenchCounter>();
                break;
            default:
                obj.Add<BenchFlag>();
                break;
        }
        return obj;
    };
    std::vector<hf::Handle<hf::GameObject>> objects;
    for (int i = 0; i < n; ++i) objects.emplace_back(&make(i));
    world.Frame();  // everything starts
    const int churn = std::max(1, n / 100);
    int next = 0;
    for (auto _ : state) {
        for (int k = 0; k < churn; ++k, next = (next + 37) % n) {
            world.Destroy(*objects[static_cast<size_t>(next)].Get());
            objects[static_cast<size_t>(next)] = &make(next);
        }
        world.Frame();
    }
    benchmark::DoNotOptimize(world.FindFirst<BenchCounter>()->count);
    PerComponent(state, n);
}

// The same work over one list of plain structs in the same mixed order, chosen by kind.
struct PlainThing {
    // Set from the index before timing: 0 moves, 1 counts, anything else toggles.
    int kind;
    hf::Vec3 position;
    float speed = 0.5f;
    int32_t count = 0;
    bool on = false;
    int32_t flips = 0;
};

void BM_PlainLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<PlainThing> things(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) things[static_cast<size_t>(i)].kind = i % 3;
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        for (PlainThing& t : things) {
            switch (t.kind) {
                case 0:
                    t.position.x += t.speed * dt;
                    break;
                case 1:
                    ++t.count;
                    break;
                default:
                    t.on = !t.on;
                    t.flips += t.on ? 1 : 0;
                    break;
            }
        }
        // Makes the compiler assume that memory is read here, so it cannot fold the frames of the
        // loop into one.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(things.data());
    PerComponent(state, n);
}

// The same work again as three lists of one kind each: the fastest a plain loop gets.
void BM_PlainArrays(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    struct Mover {
        hf::Vec3 position;
        float speed = 0.5f;
    };
    struct Flag {
        bool on = false;
        int32_t flips = 0;
    };
    // The rounding gives each list as many items as i % 3 gives its kind, and the three sizes add
    // up to n: 1000 splits into 334, 333 and 333, and 10000 into 3334, 3333 and 3333.
    std::vector<Mover> movers(static_cast<size_t>((n + 2) / 3));
    std::vector<int32_t> counts(static_cast<size_t>((n + 1) / 3));
    std::vector<Flag> flags(static_cast<size_t>(n / 3));
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        // Only x moves, matching the zero y step that BenchMover passes to Translate.
        for (Mover& m : movers) m.position.x += m.speed * dt;
        for (int32_t& c : counts) ++c;
        for (Flag& f : flags) {
            f.on = !f.on;
            f.flips += f.on ? 1 : 0;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(movers.data());
    benchmark::DoNotOptimize(counts.data());
    benchmark::DoNotOptimize(flags.data());
    PerComponent(state, n);
}

BENCHMARK(BM_WorldFrame)->Arg(1000)->Arg(10000);
BENCHMARK(BM_WorldFrameFactoryMix)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainLoop)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainArrays)->Arg(1000)->Arg(10000);

}  // namespace
