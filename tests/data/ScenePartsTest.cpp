// A scene split over several files: every object has one home. A root may repeat from file to
// file only as a plain holder (the interface canvas: no components, the same rectangle), and
// no path may be made twice, or a lookup by path would silently find only the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/Runtime.h"
#include "engine/scene/Schema.h"

namespace {

TEST(SceneParts, EveryObjectOfTheFactoryHasOneHome) {
    hf::Types().ResetClassWide();
    hf::AudioDevice audio;
    hf::RuntimeOptions o;
    o.assets = HF_SOURCE_ASSETS;
    o.echoLog = false;
    hf::Runtime rt(o, audio);
    rt.world.LoadSceneNow("Game");

    std::map<std::string, const hf::GameObject*> firstRoot;
    std::map<std::string, int> made;
    for (const auto& object : rt.world.Objects()) {
        if (!object) continue;
        if (object->Parent()) {
            ++made[object->Path()];
            continue;
        }
        // Copies of templates (the prewarmed clouds) come from the spawners, not from a file.
        if (std::filesystem::exists(std::filesystem::path(HF_SOURCE_ASSETS) / "templates" /
                                    (object->name + ".json")))
            continue;
        auto [first, isNew] = firstRoot.emplace(object->name, object.get());
        if (isNew) continue;
        EXPECT_TRUE(object->Components().empty() && first->second->Components().empty())
            << "root '" << object->name << "' repeats with components";
        const hf::Rect a = object->rect, b = first->second->rect;
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h)
            << "root '" << object->name << "' repeats with another rectangle";
    }
    for (const auto& [path, times] : made) EXPECT_EQ(times, 1) << path;
    EXPECT_GT(made.size(), 100u);
    hf::Types().ResetClassWide();
}

}  // namespace
