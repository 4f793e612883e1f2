#include "backends/headless/HeadlessRunner.h"

#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "backends/headless/Console.h"
#include "backends/headless/Script.h"
#include "engine/core/FileRead.h"

namespace hf {
namespace {

// A script that ends without `quit` ends the run as if the process were killed: what the
// frames committed is in the store, and nothing else gets there. The store would commit its
// pending writes (a set-pref or a game save after the last frame) when it is destroyed, so
// it is never destroyed: it is kept, uncommitted, until the process ends. The holder is a
// union so that it has no destructor that could run at exit, and the stores stay reachable,
// which leak checkers accept.
void KeepUncommitted(std::unique_ptr<Prefs> store) {
    union Holder {
        std::vector<std::unique_ptr<Prefs>> stores;
        Holder() : stores() {}
        ~Holder() {}
    };
    static Holder kept;
    kept.stores.push_back(std::move(store));
}

constexpr size_t kMaxScriptBytes = size_t{256} << 20;

}  // namespace

int RunScript(const std::filesystem::path& script, const RuntimeOptions& options,
              const std::string& firstScene, std::ostream& out, std::ostream& err) {
    // A folder or a device would pass for a script without lines, or never end; a pipe given
    // on the command line (`--script <(...)`) is read to its end.
    std::string text, why;
    if (ReadFileText(script, text, why, {kMaxScriptBytes, true}) != FileFault::None) {
        err << why << "\n";
        return 2;
    }
    if (text.size() > kMaxScriptBytes) {
        err << script.string() << ": a script of more than " << (kMaxScriptBytes >> 20) << " MB is not run\n";
        return 2;
    }
    std::istringstream in(text);
    AudioDevice silence;  // headless: sounds are counted, never played
    Runtime runtime(options, silence);
    runtime.app.SetOpenerEnabled(false);
    runtime.app.WatchQuitSignals();  // the console stops running frames at the next one
    runtime.world.clock.SetFixedFrameTime(1.0f / 60);
    ScriptOutcome outcome;
    try {
        runtime.world.LoadSceneNow(firstScene);
    } catch (const std::exception& e) {
        err << "scene '" << firstScene << "' does not load: " << e.what() << "\n";
        outcome.exitCode = 2;
    }
    if (outcome.exitCode == 0) {
        Console console(runtime.world, out);
        outcome = RunScriptLines(in, console, out, err);
    }
    if (const int signal = TakeQuitSignal()) {
        // A quit signal ends the run as a player's quit does: the frame in progress finished,
        // and now every component hears the quit and the store commits. The script did not
        // run to its end, so the run does not report success.
        if (!runtime.world.HasQuit()) runtime.world.Quit();
        outcome.quit = true;
        outcome.exitCode = 128 + signal;
        err << "stopped by signal " << signal << " before the end of the script; progress saved\n";
    }
    // After a quit the store has committed and the world is torn down as on any exit. Otherwise
    // the world still goes (its objects' removal hooks may write to the store), but the store
    // never commits again.
    if (!outcome.quit) {
        KeepUncommitted(std::move(runtime.prefs));
        return outcome.exitCode;
    }
    const int saved = FinalSaveExitCode(*runtime.prefs, err);
    return outcome.exitCode != 0 ? outcome.exitCode : saved;
}

}  // namespace hf
