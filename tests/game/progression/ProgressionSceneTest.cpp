// The factory scene's lists for research, upgrades and staff: the loops follow the lists the
// scene gives, and a list of the wrong length stops the scene with the list's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

namespace fs = std::filesystem;

// A copy of the game's assets whose controller drops the last entry of one list.
std::string LoadWithShortList(const fs::path& root, const std::string& list) {
    fs::copy(HF_SOURCE_ASSETS, root, fs::copy_options::recursive);
    const fs::path state = root / "scenes" / "GameState.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(state));
    nlohmann::json& field = scene["objects"][0]["components"][0][list];
    EXPECT_TRUE(field.is_array()) << list;
    field.erase(field.size() - 1);
    std::ofstream(state) << scene.dump(2);

    Types().ResetClassWide();
    AudioDevice audio;
    RuntimeOptions o;
    o.assets = root;
    o.echoLog = false;
    Runtime rt(o, audio);
    try {
        rt.world.LoadSceneNow("Game");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(ProgressionScene, AShortListStopsTheSceneWithItsName) {
    for (const char* list : {"Newbee", "Newproduct", "StaffSelect", "StaffPage", "HireButton",
                             "DismissButton", "StaffHireSlot2", "TankIcon"}) {
        SCOPED_TRACE(list);
        DataFolder folder;
        const std::string error = LoadWithShortList(folder.Path() / "assets", list);
        EXPECT_NE(error.find(list), std::string::npos) << error;
    }
    Types().ResetClassWide();
}

}  // namespace
}  // namespace hf::state_testing
