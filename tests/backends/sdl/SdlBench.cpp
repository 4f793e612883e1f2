// Drawing one frame with SDL's software renderer at the logical size: the factory and the
// menu with warm caches, and the first frame with cold ones (every picture rasterised).
// Run: SDL_VIDEODRIVER=offscreen build/.../tests/backends/sdl/hf_sdl_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/Screen.h"
#include "engine/EngineTypes.h"
#include "engine/Runtime.h"
#include "engine/scene/Schema.h"
#include "game/GameTypes.h"

namespace {

using namespace hf;
using namespace hf::sdl;

// A software renderer drawing into a plain 720 x 1280 surface, and a running scene.
struct Bench {
    explicit Bench(const std::string& scene, int warmFrames) {
        surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        std::string error;
        frame = FrameRenderer::Create(
            renderer.get(), HF_SOURCE_ASSETS, [](const std::string&) {}, error);
        if (!frame) throw std::runtime_error(error);
        RuntimeOptions o;
        o.assets = HF_SOURCE_ASSETS;
        o.echoLog = false;
        runtime = std::make_unique<Runtime>(o, audio);
        runtime->prefs->SetInt("Howtoplay", 1);  // a returning player: the floor, not the help
        runtime->world.clock.SetFixedFrameTime(1.0f / 60);
        runtime->world.LoadSceneNow(scene);
        for (int i = 0; i < warmFrames; ++i) {
            runtime->world.Frame();
            frame->Draw(runtime->world, 1);
        }
    }
    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<FrameRenderer> frame;
    AudioDevice audio;
    std::unique_ptr<Runtime> runtime;
};

void DrawWarm(benchmark::State& state, const std::string& scene) {
    Bench b(scene, 600);  // ten seconds of play: bees and products on the floor
    for (auto _ : state) {
        b.runtime->world.Frame();
        b.frame->Draw(b.runtime->world, 1);
        SDL_RenderPresent(b.renderer.get());
    }
    state.counters["pictures"] = static_cast<double>(b.frame->Pictures().TextureCount());
}

void BM_FactoryFrame(benchmark::State& state) {
    DrawWarm(state, "Game");
}
void BM_MenuFrame(benchmark::State& state) {
    DrawWarm(state, "Main");
}

void BM_FactoryFirstFrameColdCaches(benchmark::State& state) {
    for (auto _ : state) {
        Bench b("Game", 0);
        b.runtime->world.Frame();
        b.frame->Draw(b.runtime->world, 1);
        benchmark::DoNotOptimize(b.frame->Pictures().Rasterisations());
    }
}

BENCHMARK(BM_FactoryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactoryFirstFrameColdCaches)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    hf::RegisterEngineTypes(hf::Types());
    hf::RegisterGameTypes(hf::Types());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (TTF_WasInit()) TTF_Quit();
    return 0;
}
