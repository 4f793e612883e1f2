/*
 * Builds the engine's services into one runtime and works out where its files live. The
 * constructor opens the store before the game services and the world, which both borrow it. The
 * folder helpers turn environment variables into paths, and FindAssets starts from the path
 * RunningExecutable gives.
 */
#include "engine/Runtime.h"

#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string_view>

namespace hf {
namespace {

std::unique_ptr<Prefs> OpenStore(const RuntimeOptions& o, Log& log) {
    if (o.dataDir.empty()) return Prefs::InMemory(log);
    return Prefs::Open(o.dataDir / kStoreFileName, log);
}

// Only an absolute value of the variable counts. With XDG_DATA_HOME=/d the result is
// /d/honey-factory; with it unset and HOME=/h it is /h/.local/share/honey-factory. Without HOME
// the path is relative to the working directory.
std::filesystem::path XdgDir(const char* variable, const char* fallback) {
    const char* v = std::getenv(variable);
    if (v && *v == '/') return std::filesystem::path(v) / "honey-factory";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallback / "honey-factory";
}

}  // namespace

// The comma expression sets the log's echo before the store opens, so messages from opening it
// already follow the options.
Runtime::Runtime(const RuntimeOptions& o, AudioDevice& audio)
    : settings(o.settings),
      prefs((log.SetEcho(o.echoLog, o.verbose), OpenStore(o, log))),
      app(log, o.version),
      games(*prefs, log),
      world(WorldServices{log, *prefs, audio, app, settings, o.assets, &games, nullptr, o.ads, o.reviews}) {
    world.random.Seed(o.seed);
    // The hook keeps this, so the runtime must stay at one address; the scene name is copied
    // because the options may be gone by then.
    if (!o.backUpStoreOnEntering.empty())
        world.OnSceneEntry([this, scene = o.backUpStoreOnEntering](const std::string& entered) {
            if (entered == scene) prefs->BackUp();
        });
}

int FinalSaveExitCode(const Prefs& prefs, std::ostream& err) {
    if (prefs.Healthy()) return 0;
    err << "honey-factory: the progress of this run was not saved: " << prefs.Problem() << '\n';
    return kExitProgressNotSaved;
}

std::filesystem::path DefaultDataDir() {
    return XdgDir("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path DefaultConfigDir() {
    return XdgDir("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path RunningExecutable(const std::filesystem::path& argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::path self = fs::read_symlink("/proc/self/exe", ec); !ec && self.is_absolute()) return self;
    // Started by name ("honey-factory" from a menu entry): the copy the shell found on PATH.
    if (!argv0.empty() && !argv0.has_parent_path()) {
        const char* path = std::getenv("PATH");
        std::string_view dirs = path ? path : "";
        while (!dirs.empty()) {
            const size_t colon = dirs.find(':');
            const fs::path candidate = fs::path(dirs.substr(0, colon)) / argv0;
            if (::access(candidate.c_str(), X_OK) == 0) return fs::canonical(candidate, ec);
            // The last entry has no colon, so the rest becomes empty and the loop ends: "/a:/b"
            // tries /a, then /b.
            dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        }
        return {};
    }
    fs::path found = fs::canonical(argv0, ec);
    return ec ? fs::path() : found;
}

std::filesystem::path FindAssets(const std::filesystem::path& executable,
                                 const std::filesystem::path& builtIn) {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("HONEY_FACTORY_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = RunningExecutable(executable);
    if (exe.empty()) return HF_SOURCE_ASSETS;
    // For /usr/bin/game this normalises to /usr/share/honey-factory/assets.
    const fs::path installed = exe.parent_path() / "../share/honey-factory/assets";
    for (const fs::path& p : {exe.parent_path() / "assets", installed})
        if (fs::exists(p / "scenes", ec)) return p.lexically_normal();
    // The source tree is the assets of the game the build made, where it made it; an installed
    // copy never reads it, and names the folder it looked in when its own assets are missing.
    if (!builtIn.empty() && fs::equivalent(exe.parent_path(), builtIn, ec)) return HF_SOURCE_ASSETS;
    return installed.lexically_normal();
}

}  // namespace hf
