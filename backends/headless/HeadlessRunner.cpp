#include "backends/headless/HeadlessRunner.h"

#include <fstream>
#include <memory>
#include <ostream>
#include <vector>

#include "backends/headless/Console.h"
#include "backends/headless/Script.h"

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

}  // namespace

int RunScript(const std::filesystem::path& script, const RuntimeOptions& options,
              const std::string& firstScene, std::ostream& out, std::ostream& err) {
    std::ifstream in(script);
    if (!in) {
        err << script.string() << ": cannot read the script\n";
        return 2;
    }
    AudioDevice silence;  // headless: sounds are counted, never played
    Runtime runtime(options, silence);
    runtime.app.SetOpenerEnabled(false);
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
