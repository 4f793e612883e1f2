#include "engine/Runtime.h"

#include <cstdlib>
#include <ostream>

#include "engine/world/WorldServices.h"

namespace hf {
namespace {

std::unique_ptr<Prefs> OpenStore(const RuntimeOptions& o, Log& log) {
    if (o.dataDir.empty()) return Prefs::InMemory(log);
    return Prefs::Open(o.dataDir / kStoreFileName, log);
}

std::filesystem::path XdgDir(const char* variable, const char* fallback) {
    const char* v = std::getenv(variable);
    if (v && *v == '/') return std::filesystem::path(v) / "honey-factory";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallback / "honey-factory";
}

}  // namespace

Runtime::Runtime(const RuntimeOptions& o, AudioDevice& audio)
    : settings(o.settings),
      prefs((log.SetEcho(o.echoLog, o.verbose), OpenStore(o, log))),
      app(log, o.version),
      games(*prefs, log),
      world(WorldServices{log, *prefs, audio, app, settings, o.assets, &games, nullptr, o.ads, o.reviews}) {
    world.random.Seed(o.seed);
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

std::filesystem::path FindAssets(const std::filesystem::path& executable) {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("HONEY_FACTORY_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::canonical(executable, ec);
    if (!ec) {
        for (const fs::path& p :
             {exe.parent_path() / "assets", exe.parent_path() / "../share/honey-factory/assets"})
            if (fs::exists(p / "scenes", ec)) return p;
    }
    return HF_SOURCE_ASSETS;
}

}  // namespace hf
