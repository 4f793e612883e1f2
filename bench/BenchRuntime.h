#pragma once
// The game as a benchmark runs it: every type registered once, the class-wide state as a fresh
// start has it, and a runtime on the source tree's assets with a quiet log.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Runtime.h"
#include "engine/scene/Schema.h"
#include "game/GameTypes.h"

namespace hf::bench {

// `dataDir` empty: the store lives in memory.
inline std::unique_ptr<Runtime> MakeGameRuntime(AudioDevice& audio,
                                                const std::filesystem::path& dataDir = {}) {
    static const bool registered = [] {
        RegisterEngineTypes(Types());
        RegisterGameTypes(Types());
        return true;
    }();
    (void)registered;
    Types().ResetClassWide();
    RuntimeOptions o;
    o.assets = HF_SOURCE_ASSETS;
    o.dataDir = dataDir;
    o.echoLog = false;
    return std::make_unique<Runtime>(o, audio);
}

// The live components of every member of a family, in the family's order.
template <class Family>
std::vector<Component*> FamilyComponents(const World& world) {
    std::vector<Component*> out;
    for (size_t i = 0; i < Family::kSize; ++i)
        for (Component* c : world.FindAll(Family::TypeAt(i))) out.push_back(c);
    return out;
}

}  // namespace hf::bench
