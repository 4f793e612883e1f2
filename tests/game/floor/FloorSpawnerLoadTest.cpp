// A spawner's scene entry must list its family's templates, one per member in level order,
// and name its end: a slip fails the load and says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Runtime.h"

namespace {

namespace fs = std::filesystem;

// Each row of kCases becomes a small scene of two objects, End and Spawner, loaded by a Runtime
// whose asset folder belongs to that case alone. SetUp builds the folder first, since the test
// body writes its scene file into it, and TearDown removes it. The load has to throw a LoadError
// holding the row's message and the spawner's name, and leave the world without objects.
struct SpawnerCase {
    const char* name;
    std::string component;  // the spawner's entry in the scene
    std::string message;    // what the load error says
};

// Must stay above kCases, whose rows join it into their text as the file's globals are initialized
// in order. It holds the first eleven names: adding Bee12 gives a list of 12, while adding Bee13
// and Bee12 gives the full 13 with the wrong one at index 11.
const std::string kBees =
    R"("Bee", "Bee2", "Bee3", "Bee4", "Bee5", "Bee6", "Bee7", "Bee8", "Bee9", "Bee10", "Bee11")";

const SpawnerCase kCases[] = {
    {"TwelveBees", R"({"type": "BeeGenerator", "Bees": [)" + kBees + R"(, "Bee12"], "endPoint": "End"})",
     "Bees must list 13 templates, it lists 12"},
    {"BeesOutOfOrder",
     R"({"type": "BeeGenerator", "Bees": [)" + kBees + R"(, "Bee13", "Bee12"], "endPoint": "End"})",
     "Bees[11] must be a template carrying Bee12"},
    {"AMissingBee", R"({"type": "BeeGenerator", "Bees": [null, "Bee2", "Bee3", "Bee4", "Bee5", "Bee6", "Bee7",
         "Bee8", "Bee9", "Bee10", "Bee11", "Bee12", "Bee13"], "endPoint": "End"})",
     "Bees[0] must be a template carrying Bee"},
    {"ProductsWithoutEnd",
     R"({"type": "ProductSpawn", "Product": ["Product", "Product2", "Product3", "Product4",
         "Product5", "Product6", "Product7", "Product8", "Product9", "Product10"]})",
     "endPoint must be set"},
    {"ABeeInTheProducts", R"({"type": "ProductSpawn", "Product": ["Product", "Product2", "Product3", "Bee4",
         "Product5", "Product6", "Product7", "Product8", "Product9", "Product10"], "endPoint": "End"})",
     "Product[3] must be a template carrying Product4"},
};

class FloorSpawnerLoadTest : public ::testing::TestWithParam<SpawnerCase> {
protected:
    // The game's templates beside a scene of this case's own.
    void SetUp() override {
        // The process id and the case name keep apart the folders of cases that run at the same
        // time.
        assets_ =
            fs::temp_directory_path() / ("hf-spawner-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(assets_);
        fs::create_directories(assets_ / "scenes");
        // A link, so the real templates are read without a copy; remove_all deletes the link and
        // not what it points to.
        fs::create_directory_symlink(fs::path(HF_SOURCE_ASSETS) / "templates", assets_ / "templates");
    }
    void TearDown() override { fs::remove_all(assets_); }

    fs::path assets_;
};

TEST_P(FloorSpawnerLoadTest, FailsNamingTheSlip) {
    const SpawnerCase& c = GetParam();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it.
    std::ofstream(assets_ / "scenes" / "SpawnerCase.json")
        << R"({"objects": [{"name": "End"}, {"name": "Spawner", "components": [)" << c.component << "]}]}";
    hf::AudioDevice audio;
    hf::RuntimeOptions o;
    o.assets = assets_;
    o.echoLog = false;
    hf::Runtime rt(o, audio);
    std::string message;
    try {
        rt.world.LoadSceneNow("SpawnerCase");
    } catch (const hf::LoadError& e) {
        message = e.what();
    }
    // If nothing was thrown the message is still empty, and both searches fail.
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_NE(message.find("Spawner"), std::string::npos) << message;
    EXPECT_TRUE(rt.world.Objects().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FloorSpawnerLoadTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SpawnerCase>& param) { return param.param.name; });

}  // namespace
