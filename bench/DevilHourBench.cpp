// One simulated hour of the factory in devil mode with everything live, as a player who never
// looks away plays it: the devil's offer accepted by its button, every pest tapped within a
// second of showing, the scenery, the milestones, the score feedback and the 30 s autosave to a
// store on disk (WAL with full sync). Frames are the game's own 1/60 s.
// "sim_s_per_wall_s" is simulated seconds per second of wall time. The money, level, honey and
// log lines at the end are there to show that a faster build still plays the same hour.
// /0 commits each frame's writes in the frame, as the console does; /1 hands them to the
// store's writer thread, as the window does.
// The store lives in HF_BENCH_DATA_DIR, or in the temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "backends/headless/Console.h"
#include "bench/BenchRuntime.h"
#include "engine/audio/AudioDevice.h"
#include "game/pests/PestTables.h"
#include "game/state/SharedState.h"

namespace {

namespace fs = std::filesystem;

constexpr double kHour = 3600;

#define HF_BENCH_PEST(Name, ...) #Name,
constexpr const char* kPests[] = {HF_TAP_TARGETS(HF_BENCH_PEST)};
#undef HF_BENCH_PEST

fs::path BenchDataDir() {
    if (const char* d = std::getenv("HF_BENCH_DATA_DIR"); d && *d) return fs::path(d) / "hf-devil-bench";
    return fs::temp_directory_path() / "hf-devil-bench";
}

class Player {
public:
    explicit Player(hf::World& world) : console_(world, sink_) {}
    void Run(const std::string& line) {
        sink_.str({});
        const hf::Console::Result r = console_.Execute(line);
        if (r.status != hf::Console::Status::Ok) throw std::runtime_error(line + ": " + r.message);
    }
    // Taps every pest that is out, as a player does.
    void TapPests() {
        for (const char* pest : kPests) {
            Run(std::string("count ") + pest);
            if (sink_.str().find("= 0") == std::string::npos) Run(std::string("tap-on ") + pest);
        }
    }

private:
    std::ostringstream sink_;
    hf::Console console_;
};

void BM_DevilHourEverythingLive(benchmark::State& state) {
    const fs::path dataDir = BenchDataDir();
    size_t objects = 0, logLines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dataDir);
        hf::AudioDevice audio;
        auto run = hf::bench::MakeGameRuntime(audio, dataDir);
        run->prefs->CommitInBackground(state.range(0) != 0);
        hf::World& world = run->world;
        Player player(world);
        player.Run("dt 1/60");
        player.Run("scene Game");
        player.Run("frames 1");
        player.Run("set GameController.PopupDevilMode.activeSelf true");
        player.Run("press Canvas/PopupDevilMode/Ok");
        state.ResumeTiming();
        for (int second = 1; second <= static_cast<int>(kHour); ++second) {
            player.TapPests();  // a tap runs a frame of its own
            while (world.clock.Time() < second) world.Frame();
        }
        state.PauseTiming();
        objects = world.Objects().size();
        logLines = run->log.Lines().size();
        state.counters["money"] = hf::SharedState::Money;
        state.counters["level"] = hf::SharedState::Level;
        state.counters["honey_total"] = hf::SharedState::HoneyTotol;
        run.reset();
        fs::remove_all(dataDir);
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(kHour, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["objects_at_end"] = static_cast<double>(objects);
    state.counters["log_lines"] = static_cast<double>(logLines);
}
BENCHMARK(BM_DevilHourEverythingLive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
