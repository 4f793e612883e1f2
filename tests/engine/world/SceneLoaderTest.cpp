// Scene files: what loads, and what does not load and says where (file, object path, field).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Controls.h"

namespace {

namespace fs = std::filesystem;

// The component the scene and template texts below fill in. It has a field for each kind of value
// tested: numbers, truth, text, colour, position, references, a template and a list. The defaults
// differ from what FillsEveryKindOfField writes, so a field that was skipped shows up.
class ProbeField : public hf::Component {
    HF_COMPONENT(ProbeField)
public:
    int32_t count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    hf::Color colour;
    hf::Vec3 spot;
    // References are written in a file as object paths. A handle to an object takes the object at
    // the path, and a handle to a component takes that component on the object, so "part": "Root"
    // needs a ProbeField on Root.
    hf::Handle<hf::GameObject> target;
    hf::Handle<ProbeField> part;
    hf::TemplateRef spawn;
    std::vector<hf::Handle<hf::GameObject>> list;
    // Does nothing: it gives HF_OP a method to register, so the type has an operation while
    // "ProbeField.Nope" still names none.
    void Poke() {}
};

// The names listed here are the keys a file may use, and they return in messages as
// "ProbeField.count". A key that is not listed, such as "nope", must fail the load.
HF_DESCRIBE(ProbeField, b) {
    HF_FIELD(b, count);
    HF_FIELD(b, speed);
    HF_FIELD(b, flag);
    HF_FIELD(b, label);
    HF_FIELD(b, colour);
    HF_FIELD(b, spot);
    HF_FIELD(b, target);
    HF_FIELD(b, part);
    HF_FIELD(b, spawn);
    HF_FIELD(b, list);
    HF_OP(b, Poke);
}

// An assets folder of its own, so each case can write the files it needs.
class SceneLoader : public ::testing::Test {
protected:
    fs::path assets;
    hf::AudioDevice audio;
    // Declared after audio, which it is given, so that even without TearDown it would be destroyed
    // first.
    std::unique_ptr<hf::Runtime> rt;

    void SetUp() override {
        hf::Types().Add(ProbeField::StaticType());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in both names, as in "Cases/SceneErrors". Left in, they
        // would nest folders, and TearDown's parent_path() would no longer be the process's
        // folder.
        for (char& ch : name)
            if (ch == '/') ch = '_';
        // The process id keeps test processes that run side by side apart, and the test's name
        // keeps the cases within one process apart.
        assets = fs::temp_directory_path() / ("hf-loader-" + std::to_string(::getpid())) / name;
        // An earlier process with the same id may have stopped before its TearDown; its files must
        // not mix with this test's.
        fs::remove_all(assets);
        fs::create_directories(assets / "scenes");
        fs::create_directories(assets / "templates");
        hf::RuntimeOptions o;
        o.assets = assets;
        o.echoLog = false;
        rt = std::make_unique<hf::Runtime>(o, audio);
    }
    void TearDown() override {
        // The runtime goes before the folder it was given as its assets.
        rt.reset();
        fs::remove_all(assets);
        // Removing a folder that still has something in it is an error. With an error code it is
        // reported there instead of thrown, so the folder simply stays while other tests have
        // theirs in it.
        std::error_code ec;
        fs::remove(assets.parent_path(), ec);  // the process's folder, once its last test is gone
    }
    // Replaces a file that exists already. The stream is a temporary, closed at the end of the
    // statement, so the text is written out before the caller goes on to load it. The subfolder
    // must exist; SetUp makes scenes and templates.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(assets / relative) << text;
    }
    // scenes/PREFIXk.json for k = 0 .. levels-1: each includes the next one `copies` times, and
    // the last holds one object.
    void WriteIncludes(const std::string& prefix, int levels, int copies) {
        // Stops one short of the last file, which has nothing to include. With 3 levels and 2
        // copies, file 0 includes file 1 twice and file 1 includes file 2 twice, which makes 4
        // leaves. With 1 level only the leaf file is written.
        for (int k = 0; k + 1 < levels; ++k) {
            std::string list;
            for (int i = 0; i < copies; ++i)
                list += (i ? ", \"" : "\"") + prefix + std::to_string(k + 1) + "\"";
            Write("scenes/" + prefix + std::to_string(k) + ".json",
                  R"({"objects": [], "include": [)" + list + "]}");
        }
        Write("scenes/" + prefix + std::to_string(levels - 1) + ".json",
              R"({"objects": [{"name": "Leaf"}]})");
    }
    hf::World& World() { return rt->world; }
};

// A scene with one object "Root/Kid" carrying the components given.
std::string KidWith(const std::string& components) {
    // The text goes into the JSON as it is, so a caller can pass broken values or several
    // components parted by commas. Root itself gets no component, which
    // ReferenceToAMissingComponent relies on.
    return R"({"objects": [{"name": "Root", "children": [{"name": "Kid", "components": [)" + components +
           "]}]}]}";
}

TEST_F(SceneLoader, FillsEveryKindOfField) {
    Write("templates/EngineSpawn.json", R"({"name": "Spawned"})");
    // Root carries a bare ProbeField so that Kid's "part" has something to reach. Panel is
    // inactive and Kid sets no flag of its own, so Kid can only be inactive through its parent.
    Write("scenes/EngineCase.json", R"({"objects": [
        {"name": "Root", "tag": "Base", "position": [1, 2, 3], "scale": [2, 2], "order": 4, "flipX": true,
         "tint": "#FF8000", "anim": {"Fly": true}, "components": [{"type": "ProbeField"}]},
        {"name": "Panel", "rect": [10, 20, 30, 40], "active": false, "children": [
          {"name": "Kid", "components": [{"type": "ProbeField", "count": 3, "speed": 2, "flag": true,
            "label": "hi", "colour": "#102030", "spot": [1, 2], "target": "Root", "part": "Root",
            "spawn": "EngineSpawn", "list": ["Root", "Panel", null]}]}]}]})");
    World().LoadSceneNow("EngineCase");
    hf::GameObject* root = World().Find("Root");
    hf::GameObject* kid = World().Find("Panel/Kid");
    // Stops here if either object is missing, since the lines below dereference both.
    ASSERT_TRUE(root && kid);
    EXPECT_EQ(root->tag, "Base");
    EXPECT_FLOAT_EQ(root->position.z, 3);
    EXPECT_EQ(root->order, 4);
    EXPECT_TRUE(root->flipX);
    // Two hex digits a channel: FF is 255, 80 is 128, 00 is 0. With six digits the alpha comes out
    // as 255.
    EXPECT_EQ(root->tint, (hf::Color{255, 128, 0, 255}));
    EXPECT_TRUE(root->anim.Get("Fly"));
    // Panel sets nothing but a "rect" to say it belongs to the interface.
    EXPECT_TRUE(World().Find("Panel")->ui);
    EXPECT_FALSE(kid->ActiveInHierarchy());
    const ProbeField& f = *kid->Get<ProbeField>();
    EXPECT_EQ(f.count, 3);
    EXPECT_FLOAT_EQ(f.speed, 2);
    EXPECT_TRUE(f.flag);
    EXPECT_EQ(f.label, "hi");
    EXPECT_EQ(f.colour, (hf::Color{16, 32, 48, 255}));
    EXPECT_FLOAT_EQ(f.spot.y, 2);
    EXPECT_TRUE(f.target.Is(root));
    EXPECT_TRUE(f.part.Is(root->Get<ProbeField>()));
    ASSERT_TRUE(f.spawn);
    EXPECT_EQ(f.spawn->root.name, "Spawned");
    // The null in the list keeps its place as an empty handle, so later entries do not shift.
    ASSERT_EQ(f.list.size(), 3u);
    EXPECT_TRUE(f.list[1].Is(World().Find("Panel")));
    EXPECT_FALSE(f.list[2]);
}

// A scene of objects `depth` levels deep, each the only child of the one above.
std::string DeepChildren(size_t depth) {
    // Each level opens an object and a list, and the second loop closes them in the same number;
    // the innermost "children" list is empty. A depth of 2 gives an L holding one L.
    std::string text = R"({"objects": [)";
    for (size_t i = 0; i < depth; ++i) text += R"({"name": "L", "children": [)";
    for (size_t i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// One scene that must not load. The name becomes the end of the test's name, so gtest needs it
// unique and made of letters, digits or underscores.
struct BadCase {
    const char* name;
    std::string scene;                  // the text of scenes/EngineCase.json
    std::vector<std::string> mentions;  // each must be in the message
};

class SceneErrors : public SceneLoader, public ::testing::WithParamInterface<BadCase> {};

// Runs once per BadCase, each time with a fresh folder and world from SceneLoader.
TEST_P(SceneErrors, NameTheFileTheObjectAndTheField) {
    const BadCase& c = GetParam();
    Write("scenes/EngineCase.json", c.scene);
    std::string message;
    // A load that succeeds leaves the message empty, which the assertion after the catch reports.
    // An exception of another type is not caught here and fails the test.
    try {
        World().LoadSceneNow("EngineCase");
    } catch (const hf::LoadError& e) {
        message = e.what();
    }
    ASSERT_FALSE(message.empty()) << "loaded although it should not";
    EXPECT_NE(message.find("EngineCase.json"), std::string::npos) << message;
    for (const std::string& m : c.mentions)
        EXPECT_NE(message.find(m), std::string::npos) << m << " in: " << message;
    EXPECT_TRUE(World().Objects().empty()) << "a scene that fails leaves nothing behind";
}

// Limits behind the number cases: count is 32 bits, so 3000000000 is past 2147483647; 1e39 is past
// the largest float, about 3.4e38, though a double holds it; 1e400 is past a double, about
// 1.8e308, so it fails as JSON before any field is looked at. IncludedInALoop names EngineCase
// because that is the file each case is written to.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneErrors,
    ::testing::Values(
        BadCase{
            "UnknownComponent", KidWith(R"({"type": "ProbeNoSuchType"})"), {"Root/Kid", "ProbeNoSuchType"}},
        BadCase{
            "UnknownField", KidWith(R"({"type": "ProbeField", "nope": 1})"), {"Root/Kid", "ProbeField.nope"}},
        BadCase{"TextForAWholeNumber",
                KidWith(R"({"type": "ProbeField", "count": "3"})"),
                {"Root/Kid", "ProbeField.count", "whole number"}},
        BadCase{"FractionForAWholeNumber",
                KidWith(R"({"type": "ProbeField", "count": 1.5})"),
                {"Root/Kid", "ProbeField.count"}},
        BadCase{"WholeNumberTooLarge",
                KidWith(R"({"type": "ProbeField", "count": 3000000000})"),
                {"Root/Kid", "ProbeField.count", "out of range"}},
        BadCase{"WholeNumberTooSmall",
                KidWith(R"({"type": "ProbeField", "count": -3000000000})"),
                {"Root/Kid", "ProbeField.count", "out of range"}},
        BadCase{"TruthForANumber",
                KidWith(R"({"type": "ProbeField", "speed": true})"),
                {"Root/Kid", "ProbeField.speed"}},
        BadCase{"NumberForATruth",
                KidWith(R"({"type": "ProbeField", "flag": 1})"),
                {"Root/Kid", "ProbeField.flag"}},
        BadCase{"BadColour",
                KidWith(R"({"type": "ProbeField", "colour": "red"})"),
                {"Root/Kid", "ProbeField.colour"}},
        BadCase{"ShortPosition",
                KidWith(R"({"type": "ProbeField", "spot": [1]})"),
                {"Root/Kid", "ProbeField.spot"}},
        BadCase{"UnresolvedReference",
                KidWith(R"({"type": "ProbeField", "target": "Root/Missing"})"),
                {"Root/Kid", "ProbeField.target", "Root/Missing"}},
        BadCase{"UnresolvedInAList",
                KidWith(R"({"type": "ProbeField", "list": ["Root", "Nowhere"]})"),
                {"Root/Kid", "ProbeField.list[1]", "Nowhere"}},
        BadCase{"ReferenceToAMissingComponent",
                KidWith(R"({"type": "ProbeField", "part": "Root"})"),
                {"Root/Kid", "ProbeField.part", "has no ProbeField"}},
        BadCase{"UnknownTemplate",
                KidWith(R"({"type": "ProbeField", "spawn": "EngineNoSuchTemplate"})"),
                {"Root/Kid", "ProbeField.spawn", "EngineNoSuchTemplate"}},
        BadCase{"ButtonNamesNoOperation",
                KidWith(R"({"type": "Button", "onClick": ["ProbeField.Nope"]})"),
                {"Root/Kid", "Button", "ProbeField.Nope"}},
        BadCase{"BadJson", R"({"objects": [{"name": "Root",)", {"not valid JSON"}},
        BadCase{"TagThatIsNotText",
                R"({"objects": [{"name": "Root", "children": [{"name": "Kid", "tag": 5}]}]})",
                {"Root/Kid", "tag"}},
        BadCase{"PictureThatIsNotText",
                R"({"objects": [{"name": "Root", "picture": ["a"]}]})",
                {"Root", "picture"}},
        BadCase{"FlagThatIsNotATruth",
                R"({"objects": [{"name": "Root", "anim": {"Fly": 1}}]})",
                {"Root", "anim"}},
        BadCase{"UnknownObjectKey",
                R"({"objects": [{"name": "Root", "colour": "#FFFFFF"}]})",
                {"Root", "colour"}},
        BadCase{"IncludedInALoop", R"({"include": ["EngineCase"], "objects": []})", {"loop"}},
        // Numbers beyond what the parser, a float or an int can hold.
        BadCase{"NumberBeyondADouble",
                R"({"objects": [{"name": "Root", "position": [1e400, 0]}]})",
                {"not valid JSON", "1e400"}},
        BadCase{"OrderBeyondAnInt",
                R"({"objects": [{"name": "Root", "children": [{"name": "Kid", "order": 1e30}]}]})",
                {"Root/Kid", "'order'", "whole number"}},
        BadCase{"WholeOrderBeyondAnInt",
                R"({"objects": [{"name": "Root", "order": 3000000000}]})",
                {"Root", "'order'", "out of range"}},
        BadCase{"PositionBeyondAFloat",
                R"({"objects": [{"name": "Root", "children": [{"name": "Kid", "position": [1e39, 0]}]}]})",
                {"Root/Kid", "'position'", "out of range"}},
        BadCase{"RectBeyondAFloat",
                R"({"objects": [{"name": "Root", "rect": [0, 0, -1e39, 1]}]})",
                {"Root", "'rect'", "out of range"}},
        BadCase{"FloatFieldBeyondAFloat",
                KidWith(R"({"type": "ProbeField", "speed": 1e39})"),
                {"Root/Kid", "ProbeField.speed", "out of range"}},
        BadCase{"PositionFieldBeyondAFloat",
                KidWith(R"({"type": "ProbeField", "spot": [0, 1, 1e39]})"),
                {"Root/Kid", "ProbeField.spot", "out of range"}},
        // Nesting: objects through "children", lists inside a field.
        BadCase{"ChildrenBeyondTheStack", DeepChildren(8'000), {"deeper than 64 levels"}},
        BadCase{"ListBeyondTheStack",
                KidWith(R"({"type": "ProbeField", "list": )" + std::string(300'000, '[') +
                        std::string(300'000, ']') + "}"),
                {"deeper than 64 levels"}},
        BadCase{"IncludeThatIsNotAName", R"({"include": [3], "objects": []})", {"include"}}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

TEST_F(SceneLoader, IncludesAreReadOnceAndBounded) {
    // A diamond: the shared part is read once and its objects arrive once per include.
    Write("scenes/EngineShared.json", R"({"objects": [{"name": "Shared"}]})");
    Write("scenes/EngineLeft.json", R"({"include": ["EngineShared"], "objects": [{"name": "Left"}]})");
    Write("scenes/EngineCase.json", R"({"include": ["EngineLeft", "EngineShared"], "objects": []})");
    // Reading alone puts nothing in the world, as the last check of this test confirms. Shared
    // arrives once through Left and once directly, so with Left there are 3 roots, and the direct
    // one comes last.
    const hf::SceneFile diamond = World().Files().ReadScene("EngineCase");
    ASSERT_EQ(diamond.roots.size(), 3u);
    EXPECT_EQ(diamond.roots[2].name, "Shared");
    EXPECT_EQ(diamond.objects, 3u);

    struct Case {
        const char* scene;
        std::vector<std::string> mentions;
    };
    // 24 levels that each include the next twice would make 2^23 objects; 70 levels of single
    // includes would go 70 calls deep.
    WriteIncludes("EngineDouble", 24, 2);
    // The doubling files run from 0 to 23, and file k stands for 2^(23-k) leaves: 32,768 for file
    // 8, 65,536 for file 7. The message names file 7, so kMaxSceneObjects must lie between the
    // two; moving it outside changes the name expected below. In the chain, file 63 is the 64th,
    // and its include would be the 65th.
    WriteIncludes("EngineChain", 70, 1);
    for (const Case& c :
         {Case{"EngineDouble0",
               {"EngineDouble0.json: ",
                "EngineDouble7.json: holds more than " + std::to_string(hf::kMaxSceneObjects),
                "included more than once"}},
          Case{"EngineChain0",
               {"EngineChain0.json: ", "EngineChain63.json: includes are nested deeper than 64"}}}) {
        try {
            World().LoadSceneNow(c.scene);
            // Records the failure without leaving the test, so the other case still runs.
            ADD_FAILURE() << c.scene << " loaded";
        } catch (const hf::LoadError& e) {
            for (const std::string& m : c.mentions)
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(World().Objects().empty());
}

TEST_F(SceneLoader, TemplateErrorsNameTheTemplateFile) {
    Write("templates/EngineBroken.json",
          R"({"name": "Broken", "components": [{"type": "ProbeField", "count": "x"}]})");
    try {
        // Finding and copying are both inside the try, so the error may come from either step.
        World().Instantiate(World().FindTemplate("EngineBroken"), {});
        FAIL() << "instantiated a broken template";
    } catch (const hf::LoadError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("EngineBroken.json"), std::string::npos) << m;
        EXPECT_NE(m.find("ProbeField.count"), std::string::npos) << m;
    }
    // The list may hold empty slots, so the check is that no slot has an object, not that the list
    // is empty. The name is read only when the check fails, and then o is not null.
    for (const auto& o : World().Objects()) EXPECT_EQ(o, nullptr) << o->name;
}

TEST_F(SceneLoader, ObjectsNestAsDeepAsTheReaderAllows) {
    // 31 levels of children take the file 64 lists and objects deep; one more is refused.
    Write("scenes/EngineCase.json", DeepChildren(31));
    World().LoadSceneNow("EngineCase");
    // The first name plus 30 more reaches the 31st and innermost object.
    std::string path = "L";
    for (int i = 1; i < 31; ++i) path += "/L";
    EXPECT_NE(World().Find(path), nullptr) << path;
    Write("scenes/EngineCase.json", DeepChildren(32));
    EXPECT_THROW(World().LoadSceneNow("EngineCase"), hf::LoadError);
}

TEST_F(SceneLoader, ABackgroundLoadThatFailsIsLoggedAndTheSceneStays) {
    Write("scenes/EngineCase.json", R"({"objects": [{"name": "Root"}]})");
    World().LoadSceneNow("EngineCase");
    // The first text fails in the JSON parser, the second only when the number is fitted into a
    // float; both must end the same way.
    for (const char* text : {R"({"objects": [{"name": "Root", "order": 1e400}]})",
                             R"({"objects": [{"name": "Root", "position": [1e39, 0]}]})"}) {
        Write("scenes/EngineBad.json", text);
        // The wait below lets the read finish first, so the single Frame that follows is the one
        // that meets the failure.
        World().LoadScene("EngineBad");
        while (!World().SceneReadReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Nobody is there to catch an error from a background load, so it must end as an error
        // line in the log and not leave Frame as an exception.
        EXPECT_NO_THROW(World().Frame(0.25f)) << text;
        EXPECT_EQ(World().SceneName(), "EngineCase");
        EXPECT_NE(World().Find("Root"), nullptr);
        ASSERT_FALSE(rt->log.Lines().empty()) << text;
        const hf::Log::Line& line = rt->log.Lines().back();
        EXPECT_TRUE(line.error);
        EXPECT_NE(line.text.find("EngineBad.json"), std::string::npos) << line.text;
        // Without this, the second pass could find the first pass's line and succeed on it.
        rt->log.Clear();
    }
}

TEST(Codecs, ConsoleValuesBeyondAFloatAreRefused) {
    struct Case {
        hf::Value value;
        bool fits;
    };
    // 3e38 is just below the largest float, about 3.4e38, and 1e39 is above it. The -7 is held as
    // a whole number, which a float field accepts too.
    for (const Case& c : {Case{3e38, true}, Case{int64_t{-7}, true}, Case{1e39, false}, Case{-1e39, false},
                          Case{std::numeric_limits<double>::infinity(), false}}) {
        // Starts from a value that is in none of the cases, so a refused Set that still wrote
        // something would be seen.
        float f = 1;
        EXPECT_EQ(hf::CodecFor<float>().Set(&f, c.value), c.fits) << hf::FormatValue(c.value);
        if (!c.fits) {
            EXPECT_EQ(f, 1);
        }
    }
}

TEST_F(SceneLoader, SceneNamesArePlainNames) {
    // A scene's name becomes part of a file name under scenes, so one with a separator or dots
    // could point to another folder.
    for (const char* name : {"../EngineCase", "a/b", "", ".."})
        EXPECT_THROW(World().LoadSceneNow(name), hf::LoadError) << name;
}

}  // namespace
