// Scene and template files: each input is loaded as a scene (read in the background, built at
// the end of a frame, as the game does) and copied in as a template, into a world that knows
// every component type and next to the game's own scenes and templates, which it may include
// and name. A file that does not load must say so with a LoadError; anything else escaping,
// or a sanitizer report, is a fault.
#include <chrono>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Schema.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Assets() {
    static const fs::path dir = [] {
        const fs::path d = hf::fuzz::Scratch() / "assets";
        for (const char* kind : {"scenes", "templates"}) {
            fs::create_directories(d / kind);
            for (const auto& e : fs::directory_iterator(fs::path(HF_SOURCE_ASSETS) / kind))
                if (e.path().extension() == ".json") fs::copy_file(e.path(), d / kind / e.path().filename());
        }
        return d;
    }();
    return dir;
}

constexpr const char* kName = "FuzzInput";

void LoadAsScene(hf::World& world) {
    world.LoadScene(kName);
    while (!world.SceneReadReady()) std::this_thread::sleep_for(std::chrono::microseconds(20));
    world.Frame(0.25f);  // the scene replaces the current one here, or the error is logged
    world.Frame(0.25f);
}

void LoadAsTemplate(hf::World& world) {
    try {
        world.Instantiate(world.FindTemplate(kName), {1, 2, 0});
        world.Frame(0.25f);
    } catch (const hf::LoadError&) {
        // refused with its reason: the sound outcome for a bad file
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hf::fuzz::RegisterAllTypes();
    (void)Assets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = hf::fuzz::AsText(data, size);
    hf::fuzz::WriteFile(Assets() / "scenes" / (std::string(kName) + ".json"), text);
    hf::fuzz::WriteFile(Assets() / "templates" / (std::string(kName) + ".json"), text);
    {
        hf::AudioDevice silence;
        hf::Runtime runtime(hf::fuzz::QuietOptions(Assets()), silence);
        runtime.app.SetOpenerEnabled(false);
        runtime.world.clock.SetFixedFrameTime(0.25f);
        LoadAsScene(runtime.world);
        LoadAsTemplate(runtime.world);
    }
    hf::Types().ResetClassWide();  // the next input starts as a fresh run would
    return 0;
}
