// Every scene and template the game ships loads into a world: known components and fields,
// values of the right type, references that resolve, buttons bound to operations that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Schema.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = HF_SOURCE_ASSETS;

std::vector<std::string> Names(const char* folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kAssets / folder, ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Scenes that another scene includes are parts: they load as part of the scene that includes
// them, and their references may reach into it.
std::set<std::string> IncludedParts() {
    std::set<std::string> parts;
    for (const std::string& name : Names("scenes")) {
        std::ifstream in(kAssets / "scenes" / (name + ".json"));
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_object() && j.contains("include") && j["include"].is_array())
            for (const auto& part : j["include"])
                if (part.is_string()) parts.insert(part.get<std::string>());
    }
    return parts;
}

std::vector<std::string> WholeScenes() {
    const std::set<std::string> parts = IncludedParts();
    std::vector<std::string> whole;
    for (const std::string& name : Names("scenes"))
        if (!parts.count(name)) whole.push_back(name);
    return whole;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& i) {
    std::string n = i.param;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

class ShippedAssets : public ::testing::TestWithParam<std::string> {
protected:
    hf::AudioDevice audio;
    std::unique_ptr<hf::Runtime> rt;

    void SetUp() override {
        hf::Types().ResetClassWide();
        hf::RuntimeOptions o;
        o.assets = kAssets;
        o.echoLog = false;
        rt = std::make_unique<hf::Runtime>(o, audio);
        rt->world.clock.SetFixedFrameTime(1.0f / 60);
        rt->world.app.SetOpenerEnabled(false);
    }
    void TearDown() override {
        rt.reset();
        hf::Types().ResetClassWide();
    }
};

using Scenes = ShippedAssets;
using Templates = ShippedAssets;

TEST_P(Scenes, Load) {
    const std::string& name = GetParam();
    try {
        rt->world.LoadSceneNow(name);
    } catch (const hf::LoadError& e) {
        FAIL() << "scene " << name << ": " << e.what();
    }
    EXPECT_EQ(rt->world.SceneName(), name);
}

// A template is copied into the factory, where its components expect to live.
TEST_P(Templates, CopyIntoTheFactory) {
    const std::string& name = GetParam();
    if (fs::exists(kAssets / "scenes" / "Game.json")) rt->world.LoadSceneNow("Game");
    try {
        hf::GameObject& copy = rt->world.Instantiate(rt->world.FindTemplate(name), {0, 0, 0});
        EXPECT_FALSE(copy.name.empty()) << "template " << name;
    } catch (const hf::LoadError& e) {
        FAIL() << "template " << name << ": " << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Scenes, ::testing::ValuesIn(WholeScenes()), TestName);
INSTANTIATE_TEST_SUITE_P(Shipped, Templates, ::testing::ValuesIn(Names("templates")), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenes);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Templates);

}  // namespace
