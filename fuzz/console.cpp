// The console: each input is a script, fed line by line to a console over the game's world
// (starting, as the headless runner does, in the menu scene). Every line must come back as a
// result, never as an escaping exception or a sanitizer report.
//
// Lines that would run the world for long (`frames 99999999`, `seconds 3600`, a frame time of
// a microsecond) are skipped, and each input may run a bounded number of frames: a long run
// is what such a script asks for, not a fault, and would only stall the fuzzer.
//
// Speed: the world is built once per process and rebuilt only after an input that may have
// changed it (a line naming a command that is not one of those that only read), so that
// every input starts in the same fresh menu while the many inputs that only read or do not
// parse cost no build; the scene and template files are read once per process.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "backends/headless/Console.h"
#include "backends/headless/Tokens.h"
#include "engine/core/Numbers.h"
#include "engine/scene/SceneFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr double kShortestFrame = 1.0 / 64;  // seconds
constexpr double kLongestSeconds = 4;
constexpr int64_t kMostFrames = 256;     // in one `frames` line
constexpr int64_t kFrameBudget = 2'000;  // in one input

bool Number(const std::string& text, double& out) {
    return static_cast<bool>(hf::ParseNumber(text, out));
}

// The frame time a `dt` argument asks for ("0.25" or "1/60"); false when it does not read.
bool FrameTime(const std::string& text, double& out) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return Number(text, out);
    double num = 0, den = 0;
    if (!Number(text.substr(0, slash), num) || !Number(text.substr(slash + 1), den) || den == 0) return false;
    out = num / den;
    return true;
}

// The frames a line may run at most, or -1 when it would run too long to feed it.
int64_t FramesOf(std::string_view line) {
    std::vector<hf::Token> tokens;
    std::string error;
    if (!hf::Tokenize(line, tokens, error) || tokens.size() != 2 || tokens[0].quoted) return 2;
    const std::string& command = tokens[0].text;
    const std::string& arg = tokens[1].text;
    double v = 0;
    if (command == "dt") return FrameTime(arg, v) && v >= kShortestFrame && v <= 1 ? 0 : -1;
    if (command == "seconds")
        return Number(arg, v) && v >= 0 && v <= kLongestSeconds ? static_cast<int64_t>(v / kShortestFrame) + 1
                                                                : -1;
    if (command == "frames") {
        int64_t n = 0;
        return hf::ParseNumber(arg, n) && n >= 0 && n <= kMostFrames ? n : -1;
    }
    return 2;
}

// Commands that only look: after them the world is as it was.
bool OnlyReads(std::string_view command) {
    static constexpr std::string_view kReaders[] = {
        "expect-scene", "listeners",  "expect-listeners", "buttons",
        "where",        "get",        "expect",           "count",
        "expect-count", "plays",      "expect-plays",     "pref",
        "expect-pref",  "expect-log", "expect-no-log",    "expect-log-count",
        "dump"};
    return std::find(std::begin(kReaders), std::end(kReaders), command) != std::end(kReaders);
}

// Whether running `line` may change the world: a line the console refuses before running it
// (blank, a comment, one that does not read as tokens, an unknown command) does not.
bool MayChange(std::string_view line) {
    std::vector<hf::Token> tokens;
    std::string error;
    if (!hf::Tokenize(line, tokens, error) || tokens.empty() || tokens[0].quoted) return false;
    const std::string& command = tokens[0].text;
    return !command.starts_with('#') && hf::Console::Knows(command) && !OnlyReads(command);
}

// The process's one world, in the menu as the headless runner starts it.
class Game {
public:
    hf::World& Fresh() {
        if (used_ || !runtime_) Build();
        return runtime_->world;
    }
    // The input just run may have changed the world: the next one gets a new one.
    void Used() { used_ = true; }

private:
    void Build() {
        runtime_.reset();
        hf::Types().ResetClassWide();  // the shared state of the game, as a new process has it
        runtime_ = std::make_unique<hf::Runtime>(hf::fuzz::QuietOptions(HF_SOURCE_ASSETS), silence_);
        runtime_->app.SetOpenerEnabled(false);
        runtime_->world.clock.SetFixedFrameTime(1.0f / 60);
        runtime_->world.LoadSceneNow("Main");
        used_ = false;
    }
    hf::AudioDevice silence_;
    std::unique_ptr<hf::Runtime> runtime_;
    bool used_ = false;
};

Game& TheGame() {
    static Game game;
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hf::fuzz::RegisterAllTypes();
    hf::SceneFiles::KeepEveryFileRead();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view script = hf::fuzz::AsText(data, size);
    Game& game = TheGame();
    std::ostream discard(nullptr);
    hf::Console console(game.Fresh(), discard);
    int64_t budget = kFrameBudget;
    for (size_t at = 0; at <= script.size();) {
        const size_t end = std::min(script.find('\n', at), script.size());
        const std::string_view line = script.substr(at, end - at);
        at = end + 1;
        const int64_t frames = FramesOf(line);
        if (frames < 0 || frames > budget) continue;
        budget -= frames;
        if (MayChange(line)) game.Used();
        if (console.Execute(line).status == hf::Console::Status::Quit) break;
    }
    return 0;
}
