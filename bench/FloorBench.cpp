// Ten simulated minutes of the production floor at its strongest, on the floor's own scene and
// inside the whole factory scene.
#include <benchmark/benchmark.h>

#include "bench/Soak.h"

namespace {

constexpr auto kNothing = [](auto&) {};

void BM_FloorSoak(benchmark::State& state) {
    hf::bench::Soak(state, "GameFloor", kNothing, kNothing);
}
void BM_FactorySoak(benchmark::State& state) {
    hf::bench::Soak(state, "Game", kNothing, kNothing);
}

BENCHMARK(BM_FloorSoak)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FactorySoak)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
