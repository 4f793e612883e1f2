#pragma once
// Everything one run of the application holds: the log, the store, the application services
// and the world, built in that order.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AppServices.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/Settings.h"
#include "engine/world/World.h"

namespace hf {

struct RuntimeOptions {
    std::filesystem::path assets;
    std::filesystem::path dataDir;  // empty: the store lives in memory
    uint64_t seed = 1;
    std::string version = HF_VERSION;
    bool echoLog = true;
    bool verbose = false;  // plain log lines on standard error too, not only errors
    Settings settings;
    // Entering this scene first copies the store into the newest of its backups (the scene
    // that loads the saved progress); empty: never.
    std::string backUpStoreOnEntering;
    // The ad and review clients (tests put their own here); none: the local ones.
    AdClient* ads = nullptr;
    ReviewClient* reviews = nullptr;
};

class Runtime {
public:
    Runtime(const RuntimeOptions& options, AudioDevice& audio);
    Log log;
    Settings settings;
    std::unique_ptr<Prefs> prefs;
    AppServices app;
    LocalGameServices games;  // the local player's profile, in the store's file
    World world;
};

// The exit code of a run whose quit could not save the progress.
inline constexpr int kExitProgressNotSaved = 3;
// After the quit's final save: 0 when the progress is saved, else kExitProgressNotSaved with
// one line on `err` saying why.
int FinalSaveExitCode(const Prefs& prefs, std::ostream& err);

// The store's file name inside the data folder.
inline constexpr const char* kStoreFileName = "progress.db";
// $XDG_DATA_HOME/honey-factory, or ~/.local/share/honey-factory.
std::filesystem::path DefaultDataDir();
// $XDG_CONFIG_HOME/honey-factory, or ~/.config/honey-factory.
std::filesystem::path DefaultConfigDir();
// The running program's file: /proc/self/exe, else `argv0` (looked up on PATH when it is a
// bare name); empty when neither says.
std::filesystem::path RunningExecutable(const std::filesystem::path& argv0);
// The assets folder: $HONEY_FACTORY_ASSETS, else beside the running executable (assets/, or
// ../share/honey-factory/assets where it is installed), else the source tree for the executable
// in the folder `builtIn` where the build made it. Elsewhere, the installed place (which
// then says it lacks the files).
std::filesystem::path FindAssets(const std::filesystem::path& argv0, const std::filesystem::path& builtIn);

}  // namespace hf
