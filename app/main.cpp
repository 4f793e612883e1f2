// honey-factory: the game in a window, or headless under a console script.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/EngineTypes.h"
#include "engine/Runtime.h"
#include "engine/scene/Schema.h"
#include "engine/services/QuitSignal.h"
#include "game/GameSettings.h"
#include "game/GameTypes.h"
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
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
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

}  // namespace

int main(int argc, char** argv) {
    hf::RegisterEngineTypes(hf::Types());
    hf::RegisterGameTypes(hf::Types());
    hf::RegisterGameSettings(hf::SettingRows());

    CLI::App cli{"Honey Factory: an idle game about a honey factory"};
    cli.set_version_flag("--version", std::string("honey-factory ") + HF_VERSION);
    cli.footer("Settings (settings.json, or --set KEY=VALUE):\n" + hf::SettingRows().Describe());
    bool headless = false;
    std::string script, dataDir, scene = "Main", assets, screenshot, seedText = "1";
    int frames = 60;
    bool fullscreen = false, windowed = false;
    std::vector<std::string> assignments;
    std::string settingsFile;
    std::string renderer = "auto";
    bool mute = false;
    cli.add_flag("--headless", headless, "Run without a window, fed by --script");
    cli.add_option("--script", script, "Console script to run (with --headless)")->check(CLI::ExistingFile);
    auto* dataDirOption =
        cli.add_option("--data-dir", dataDir, "Folder of the saved progress (default: the XDG data folder)");
    cli.add_option("--seed", seedText, "Seed of the random numbers, 0 to 2^64-1");
    cli.add_option("--scene", scene, "First scene: Main (the menu) or Game (the factory)");
    cli.add_option("--assets", assets, "Folder of the game's scenes, templates and art");
    auto* full = cli.add_flag("--fullscreen", fullscreen, "Start in fullscreen");
    cli.add_flag("--windowed", windowed, "Start in a window")->excludes(full);
    auto* screenshotOption = cli.add_option("--screenshot", screenshot,
                                            "Render --frames frames, write a PNG to this file and quit");
    cli.add_option("--frames", frames, "Frames to render before the screenshot")
        ->check(CLI::Range(1, kMaxFrames))
        ->needs(screenshotOption);
    cli.add_option("--renderer", renderer,
                   "Drawing: auto (a graphics device where there is one), software, accelerated")
        ->check(CLI::IsMember({"auto", "software", "accelerated"}));
    cli.add_flag("--mute", mute, "Play without opening a sound device");
    cli.add_option("--set", assignments, "Override a setting: --set autosaveSeconds=60 (repeatable)");
    cli.add_option("--settings", settingsFile,
                   "Settings file (default: settings.json in the XDG config folder)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);  // --help, --version
        return Refuse(std::string(e.what()) + " (see --help)");
    }

    hf::RuntimeOptions options;
    if (!ReadSeed(seedText, options.seed))
        return Refuse("--seed takes a whole number from 0 to 18446744073709551615, not '" + seedText + "'");
    if (dataDirOption->count() > 0 && dataDir.empty())
        return Refuse("--data-dir needs a folder; leave it out for the XDG data folder");
    options.assets = assets.empty() ? hf::FindAssets(argv[0]) : std::filesystem::path(assets);
    options.dataDir = dataDir.empty() ? hf::DefaultDataDir() : std::filesystem::path(dataDir);
    if (const int refused = LoadSettings(options.settings,
                                         settingsFile.empty() ? hf::DefaultConfigDir() / "settings.json"
                                                              : std::filesystem::path(settingsFile),
                                         assignments))
        return refused;

    // Closing the terminal, Ctrl-C or a kill end the game as a player's quit does.
    hf::InstallQuitSignals();
    if (headless) {
        if (script.empty()) return Refuse("--headless needs --script FILE");
        return hf::RunScript(script, options, scene, std::cout, std::cerr);
    }
#ifdef HF_HAVE_SDL
    hf::WindowOptions window;
    window.runtime = options;
    window.scene = scene;
    window.fullscreen = fullscreen && !windowed;
    window.screenshot = screenshot;
    window.frames = frames;
    window.renderer = renderer;
    window.sound = !mute;
    return hf::RunWindow(window);
#else
    return Refuse("this build has no window; run with --headless --script FILE");
#endif
}
