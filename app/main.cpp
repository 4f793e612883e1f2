// honey-factory: the game in a window, or headless under a console script.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

#include "app/InstanceLock.h"
#include "app/ProgressTransfer.h"
#include "app/Simulator.h"
#include "backends/headless/HeadlessRunner.h"
#include "engine/EngineTypes.h"
#include "engine/Runtime.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Schema.h"
#include "engine/services/QuitSignal.h"
#include "engine/services/WindowState.h"
#include "game/GameSettings.h"
#include "game/GameTypes.h"
#include "game/panels/DeveloperPanel.h"
#include "game/panels/InterfaceScale.h"
#include "game/panels/Shortcuts.h"
#ifdef HF_HAVE_SDL
#include "backends/sdl/SdlRunner.h"
#endif

namespace {

constexpr int kUsageError = 2;
constexpr int kMaxFrames = 1000000000;

// Every mistake on the command line is one short line and exit code 2.
int Refuse(const std::string& what) {
    std::cerr << "honey-factory: " << what << '\n';
    return kUsageError;
}

// All of `text` as a 64-bit seed: no sign, nothing beyond 64 bits.
bool ReadSeed(const std::string& text, uint64_t& seed) {
    return static_cast<bool>(hf::ParseNumber(text, seed));
}

// settings.json, then each --set over it. An unknown key is a warning; a value that does not
// fit its row stops the run before it starts.
int LoadSettings(hf::Settings& settings, const std::filesystem::path& file,
                 const std::vector<std::string>& assignments) {
    hf::Log bootLog;  // reports a bad settings file before the game's own log exists
    settings.LoadFile(file, bootLog);
    for (const std::string& a : assignments) {
        const hf::Settings::Outcome o = settings.SetFromArgument(a);
        if (o.status == hf::Settings::Status::Refused) return Refuse("--set: " + o.message);
        if (o.status == hf::Settings::Status::Unknown)
            std::cerr << "honey-factory: --set: " << o.message << '\n';
    }
    return 0;
}

// A number the range checks can compare: nan passes every comparison, so it is refused first.
CLI::Validator Finite() {
    return CLI::Validator(
        [](std::string& text) {
            double v = 0;
            if (!hf::ParseNumber(text, v) || !std::isfinite(v))
                return "must be a finite number, not '" + text + "'";
            return std::string();
        },
        "FINITE");
}

// What the command line says, before it is checked.
struct CommandLine {
    bool headless = false;
    std::string script, dataDir, scene = "Main", assets, screenshot, seed = "1";
    int frames = 60;
    bool fullscreen = false, windowed = false;
    std::vector<std::string> assignments;
    std::string settingsFile;
    std::string renderer = "auto";
    bool mute = false;
    bool debug = false;
    bool verbose = false;
    bool dataDirGiven = false;
    std::string exportFile, importFile, simulate, simulationOut;
    double hours = 1;
};

// Jobs that run instead of the game: export and import of the progress, the simulator.
void DeclareDesktopJobs(CLI::App& cli, CommandLine& c) {
    auto* exp =
        cli.add_option("--export", c.exportFile, "Write the saved progress into this JSON file and quit");
    cli.add_option("--import", c.importFile, "Replace the saved progress with this exported file and quit")
        ->check(CLI::ExistingFile)
        ->excludes(exp);
    auto* simulate = cli.add_option("--simulate", c.simulate,
                                    "Play the factory headless with a strategy of purchases and quit")
                         ->check(CLI::IsMember(hf::SimulationStrategies()));
    cli.add_option("--hours", c.hours, "Simulated hours (with --simulate)")
        ->check(Finite())
        ->check(CLI::Range(0.0, 1000.0))
        ->needs(simulate);
    cli.add_option("--out", c.simulationOut, "Folder for the simulation's CSV and SVG chart")
        ->needs(simulate);
}

// The options, with what CLI11 can check itself (files, ranges, choices, pairs).
void Declare(CLI::App& cli, CommandLine& c) {
    cli.set_version_flag("--version", std::string("honey-factory ") + HF_VERSION);
    cli.footer("Settings (settings.json, or --set KEY=VALUE):\n" + hf::SettingRows().Describe() +
               "\nKeys in the factory:\n" + hf::ShortcutList());
    cli.add_flag("--headless", c.headless, "Run without a window, fed by --script");
    cli.add_option("--script", c.script,
                   "Console script to run (with --headless; with --screenshot, lines run before the frames)")
        ->check(CLI::ExistingFile);
    cli.add_option("--data-dir", c.dataDir, "Folder of the saved progress (default: the XDG data folder)")
        ->each([&c](const std::string&) { c.dataDirGiven = true; });
    cli.add_option("--seed", c.seed, "Seed of the random numbers, 0 to 2^64-1");
    cli.add_option("--scene", c.scene, "First scene: Main (the menu) or Game (the factory)");
    cli.add_option("--assets", c.assets, "Folder of the game's scenes, templates and art");
    auto* full = cli.add_flag("--fullscreen", c.fullscreen, "Start in fullscreen");
    cli.add_flag("--windowed", c.windowed, "Start in a window")->excludes(full);
    auto* screenshot = cli.add_option("--screenshot", c.screenshot,
                                      "Render --frames frames, write a PNG to this file and quit");
    cli.add_option("--frames", c.frames, "Frames to render before the screenshot")
        ->check(CLI::Range(1, kMaxFrames))
        ->needs(screenshot);
    cli.add_option("--renderer", c.renderer,
                   "Drawing: auto (a graphics device where there is one), software, accelerated")
        ->check(CLI::IsMember({"auto", "software", "accelerated"}));
    DeclareDesktopJobs(cli, c);
    cli.add_flag("--mute", c.mute, "Play without opening a sound device");
    cli.add_flag("--debug", c.debug, "Show the factory's developer panel (the same as --set debug=true)");
    cli.add_flag("--verbose", c.verbose, "Print every log line on standard error, not only errors");
    cli.add_option("--set", c.assignments, "Override a setting: --set autosaveSeconds=60 (repeatable)");
    cli.add_option("--settings", c.settingsFile,
                   "Settings file (default: settings.json in the XDG config folder)");
}

// A path given as "" would silently mean "not given" (an export that starts the game).
int RefuseEmptyPaths(const CLI::App& cli, const CommandLine& c) {
    const std::pair<const char*, const std::string*> paths[] = {
        {"--export", &c.exportFile},     {"--import", &c.importFile},     {"--script", &c.script},
        {"--settings", &c.settingsFile}, {"--screenshot", &c.screenshot}, {"--out", &c.simulationOut},
        {"--assets", &c.assets}};
    for (const auto& [option, value] : paths)
        if (cli.count(option) > 0 && value->empty())
            return Refuse(std::string(option) + " needs a path, not an empty one");
    return 0;
}

// The run's options from a parsed command line; 0, or the exit code of a mistake.
int MakeOptions(const CommandLine& c, const char* executable, hf::RuntimeOptions& options) {
    if (!ReadSeed(c.seed, options.seed))
        return Refuse("--seed takes a whole number from 0 to 18446744073709551615, not '" + c.seed + "'");
    if (c.dataDirGiven && c.dataDir.empty())
        return Refuse("--data-dir needs a folder; leave it out for the XDG data folder");
    if (c.headless && c.script.empty()) return Refuse("--headless needs --script FILE");
    if (!c.script.empty() && !c.headless && c.screenshot.empty())
        return Refuse("--script needs --headless, or --screenshot for a picture of what it sets up");
    options.verbose = c.verbose;
    options.assets =
        c.assets.empty() ? hf::FindAssets(executable, HF_BUILT_GAME_DIR) : std::filesystem::path(c.assets);
    options.dataDir = c.dataDir.empty() ? hf::DefaultDataDir() : std::filesystem::path(c.dataDir);
    options.backUpStoreOnEntering = "Game";  // the factory loads the saved progress
    std::vector<std::string> assignments = c.assignments;
    if (c.debug) assignments.push_back(std::string(hf::kDebug.key) + "=true");
    return LoadSettings(options.settings,
                        c.settingsFile.empty() ? hf::DefaultConfigDir() / "settings.json"
                                               : std::filesystem::path(c.settingsFile),
                        assignments);
}

}  // namespace

// An error that escapes main is a fault to fix; std::terminate reports it and aborts.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    hf::RegisterEngineTypes(hf::Types());
    hf::RegisterGameTypes(hf::Types());
    hf::RegisterGameSettings(hf::SettingRows());

    CLI::App cli{"Honey Factory: an idle game about a honey factory"};
    CommandLine c;
    Declare(cli, c);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);  // --help, --version
        return Refuse(std::string(e.what()) + " (see --help)");
    }
    if (const int refused = RefuseEmptyPaths(cli, c)) return refused;
    hf::RuntimeOptions options;
    if (const int refused = MakeOptions(c, argv[0], options)) return refused;

    if (!c.simulate.empty()) {
        hf::SimulationOptions simulation{c.simulate, c.hours, c.simulationOut, options};
        return hf::RunSimulation(simulation, std::cout, std::cerr);
    }
    // An export from a folder with nothing in it makes neither the folder nor its lock.
    if (!c.exportFile.empty() && !hf::HasSavedProgress(options.dataDir)) {
        std::cerr << "honey-factory: " << hf::NoSavedProgress(options.dataDir) << '\n';
        return 1;
    }
    // One game per data folder; the lock goes with the process, however it ends.
    // Console scripts are automation, often run side by side on one folder: they wait their turn.
    constexpr double kScriptWaitSeconds = 60;
    const hf::InstanceLock lock(options.dataDir, c.headless ? kScriptWaitSeconds : 0);
    if (!lock.Held()) {
        std::cerr << "honey-factory: " << lock.Problem() << '\n';
        return 1;
    }
    if (!c.exportFile.empty() || !c.importFile.empty()) {
        const hf::TransferOutcome done =
            c.exportFile.empty() ? hf::ImportProgress(options.dataDir, c.importFile, options.settings)
                                 : hf::ExportProgress(options.dataDir, c.exportFile, options.settings);
        (done.ok ? std::cout : std::cerr) << "honey-factory: " << done.message << '\n';
        return done.ok ? 0 : 1;
    }
    // Closing the terminal, Ctrl-C or a kill end the game as a player's quit does.
    hf::InstallQuitSignals();
    if (c.headless) return hf::RunScript(c.script, options, c.scene, std::cout, std::cerr);
#ifdef HF_HAVE_SDL
    hf::WindowOptions window;
    window.runtime = options;
    window.scene = c.scene;
    window.fullscreen = c.fullscreen && !c.windowed;
    window.fullscreenChosen = c.fullscreen || c.windowed;
    window.scalePercent = options.settings.GetInt(hf::kInterfaceScale);
#ifndef __EMSCRIPTEN__
    // The remembered window sits beside the settings file; in a browser the page sizes it.
    window.windowStateFile = (c.settingsFile.empty() ? hf::DefaultConfigDir()
                                                     : std::filesystem::path(c.settingsFile).parent_path()) /
                             hf::kWindowStateFileName;
#endif
    window.screenshot = c.screenshot;
    window.frames = c.frames;
    window.setupScript = c.script;
    window.renderer = c.renderer;
    window.sound = !c.mute;
    return hf::RunWindow(window);
#else
    return Refuse("this build has no window; run with --headless --script FILE");
#endif
}
