// honey-factory: the game in a window, or headless under a console script.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/EngineTypes.h"
#include "engine/Runtime.h"
#include "engine/scene/Schema.h"
#include "game/GameTypes.h"
#ifdef HF_HAVE_SDL
#include "backends/sdl/SdlRunner.h"
#endif

#ifdef HF_HAVE_SDL
namespace {

// SIGTERM and SIGINT end the game the way closing its window does, so progress is saved.
void OnSignal(int) {
    hf::RequestQuitFromSignal();
}

}  // namespace
#endif

int main(int argc, char** argv) {
    CLI::App cli{"Honey Factory: an idle game about a honey factory"};
    cli.set_version_flag("--version", std::string("honey-factory ") + HF_VERSION);
    bool headless = false;
    std::string script, dataDir, scene = "Main", assets, screenshot;
    uint64_t seed = 1;
    int frames = 60;
    bool fullscreen = false, windowed = false;
    std::vector<std::string> assignments;
    std::string settingsFile;
    std::string renderer = "auto";
    bool mute = false;
    cli.add_flag("--headless", headless, "Run without a window, fed by --script");
    cli.add_option("--script", script, "Console script to run (with --headless)")->check(CLI::ExistingFile);
    cli.add_option("--data-dir", dataDir, "Folder of the saved progress (default: the XDG data folder)");
    cli.add_option("--seed", seed, "Seed of the random numbers");
    cli.add_option("--scene", scene, "First scene: Main (the menu) or Game (the factory)");
    cli.add_option("--assets", assets, "Folder of the game's scenes, templates and art");
    auto* full = cli.add_flag("--fullscreen", fullscreen, "Start in fullscreen");
    cli.add_flag("--windowed", windowed, "Start in a window")->excludes(full);
    cli.add_option("--screenshot", screenshot, "Render --frames frames, write a PNG to this file and quit");
    cli.add_option("--frames", frames, "Frames to render before the screenshot")->check(CLI::PositiveNumber);
    cli.add_option("--renderer", renderer,
                   "Drawing: auto (a graphics device where there is one), software, accelerated")
        ->check(CLI::IsMember({"auto", "software", "accelerated"}));
    cli.add_flag("--mute", mute, "Play without opening a sound device");
    cli.add_option("--set", assignments, "Override a setting: --set autosaveSeconds=60 (repeatable)");
    cli.add_option("--settings", settingsFile,
                   "Settings file (default: settings.json in the XDG config folder)");
    CLI11_PARSE(cli, argc, argv);

    hf::RegisterEngineTypes(hf::Types());
    hf::RegisterGameTypes(hf::Types());

    hf::RuntimeOptions options;
    options.assets = assets.empty() ? hf::FindAssets(argv[0]) : std::filesystem::path(assets);
    options.dataDir = dataDir.empty() ? hf::DefaultDataDir() : std::filesystem::path(dataDir);
    options.seed = seed;
    options.backUpStoreOnEntering = "Game";  // the factory loads the saved progress
    {
        hf::Log bootLog;  // reports a bad settings file before the game's own log exists
        options.settings.LoadFile(settingsFile.empty() ? hf::DefaultConfigDir() / "settings.json"
                                                       : std::filesystem::path(settingsFile),
                                  bootLog);
        for (const std::string& a : assignments) {
            if (!options.settings.SetFromArgument(a)) {
                std::cerr << "honey-factory: --set takes KEY=VALUE, not '" << a << "'\n";
                return 2;
            }
        }
    }

    if (headless) {
        if (script.empty()) {
            std::cerr << "honey-factory: --headless needs --script FILE\n";
            return 2;
        }
        return hf::RunScript(script, options, scene, std::cout, std::cerr);
    }
#ifdef HF_HAVE_SDL
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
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
    std::cerr << "honey-factory: this build has no window; run with --headless --script FILE\n";
    return 2;
#endif
}
