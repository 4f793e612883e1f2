// The research panels' scene file, written with templates and rows, loads as the same objects
// as the file written out object by object that it replaced (kept under tests/assets/reference):
// every object, every key, every component and every field value.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/SceneFile.h"

namespace {

namespace fs = std::filesystem;

// Where `got` differs from `want`, under `path`; empty when they are the same.
std::string Difference(const hf::ObjectSpec& want, const hf::ObjectSpec& got, const std::string& path);

std::string Differences(const std::vector<hf::ObjectSpec>& want, const std::vector<hf::ObjectSpec>& got,
                        const std::string& path) {
    if (want.size() != got.size())
        return path + ": " + std::to_string(got.size()) + " children, not " + std::to_string(want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const std::string child = (path.empty() ? "" : path + "/") + want[i].name;
        if (std::string d = Difference(want[i], got[i], child); !d.empty()) return d;
    }
    return {};
}

std::string Difference(const hf::ObjectSpec& want, const hf::ObjectSpec& got, const std::string& path) {
    const auto differs = [&](const char* what) { return path + ": " + what + " differs"; };
    if (want.name != got.name) return differs("name") + " ('" + got.name + "')";
    if (want.tag != got.tag) return differs("tag");
    if (want.active != got.active) return differs("active");
    if (want.position.x != got.position.x || want.position.y != got.position.y ||
        want.position.z != got.position.z)
        return differs("position");
    if (want.scale.x != got.scale.x || want.scale.y != got.scale.y) return differs("scale");
    if (want.picture != got.picture) return differs("picture");
    if (want.size.x != got.size.x || want.size.y != got.size.y) return differs("size");
    if (want.order != got.order) return differs("order");
    if (want.flipX != got.flipX) return differs("flipX");
    if (want.tint != got.tint) return differs("tint");
    if (want.ui != got.ui) return differs("ui");
    if (want.rect.x != got.rect.x || want.rect.y != got.rect.y || want.rect.w != got.rect.w ||
        want.rect.h != got.rect.h)
        return differs("rect");
    if (want.anim != got.anim) return differs("anim");
    if (want.components.size() != got.components.size()) return differs("number of components");
    for (size_t c = 0; c < want.components.size(); ++c) {
        const hf::ComponentSpec &a = want.components[c], &b = got.components[c];
        if (a.type != b.type) return differs("component type") + " ('" + b.type + "' for '" + a.type + "')";
        if (a.fields != b.fields)
            return path + ": " + a.type + " fields " + b.fields.dump() + ", not " + a.fields.dump();
    }
    return Differences(want.children, got.children, path);
}

TEST(ResearchScene, LoadsAsTheSameObjectsAsTheFileItReplaced) {
    const hf::SceneFile before =
        hf::SceneFiles(fs::path(HF_TEST_ASSETS_DIR) / "reference").ReadScene("GameResearch");
    const hf::SceneFile now = hf::SceneFiles(HF_SOURCE_ASSETS).ReadScene("GameResearch");
    EXPECT_EQ(now.objects, before.objects);
    EXPECT_EQ(before.objects, 337u);  // the reference keeps up with later changes: time left, details
    EXPECT_EQ(Differences(before.roots, now.roots, ""), "");
}

}  // namespace
