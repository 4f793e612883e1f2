// What a template's references reach: its own parts by a plain path, and with a leading '/'
// the objects of the scene it is copied into (a pest's path); a name that is in neither fails
// to load, naming the template file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Runtime.h"
#include "engine/scene/Codecs.h"

namespace {

namespace fs = std::filesystem;

class ProbeRefs : public hf::Component {
    HF_COMPONENT(ProbeRefs)
public:
    hf::Handle<hf::GameObject> one;
    std::vector<hf::Handle<hf::GameObject>> many;
};

HF_DESCRIBE(ProbeRefs, b) {
    HF_FIELD(b, one);
    HF_FIELD(b, many);
}

class TemplateReferences : public ::testing::Test {
protected:
    fs::path assets = fs::temp_directory_path() / ("hf-template-refs-" + std::to_string(::getpid()));
    hf::AudioDevice audio;
    std::unique_ptr<hf::Runtime> rt;

    void SetUp() override {
        hf::Types().Add(ProbeRefs::StaticType());
        fs::remove_all(assets);
        fs::create_directories(assets / "scenes");
        fs::create_directories(assets / "templates");
        Write("scenes/EngineRefs.json",
              R"({"objects": [{"name": "Path", "children": [{"name": "A"}, {"name": "B"}]},
                              {"name": "Part"}]})");
        hf::RuntimeOptions o;
        o.assets = assets;
        o.echoLog = false;
        rt = std::make_unique<hf::Runtime>(o, audio);
        rt->world.LoadSceneNow("EngineRefs");
    }
    void TearDown() override {
        rt.reset();
        fs::remove_all(assets);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(assets / relative) << text;
    }
    // Templates are read once: each copy is of a template file of its own.
    hf::GameObject& Copy(const std::string& fields) {
        const std::string name = "EngineWalker" + std::to_string(copies_++);
        Write("templates/" + name + ".json", R"({"name": "Walker", "components": [{"type": "ProbeRefs", )" +
                                                 fields + R"(}], "children": [{"name": "Part"}]})");
        return rt->world.Instantiate(rt->world.FindTemplate(name), {});
    }
    int copies_ = 0;
};

TEST_F(TemplateReferences, ALeadingSlashNamesAnObjectOfTheScene) {
    hf::GameObject& copy = Copy(R"("one": "Part", "many": ["/Path/A", "/Path/B", "/Part"])");
    const ProbeRefs& refs = *copy.Get<ProbeRefs>();
    // A plain path is the template's own part, though the scene has an object of that name.
    EXPECT_TRUE(refs.one.Is(copy.FindChild("Part")));
    ASSERT_EQ(refs.many.size(), 3u);
    EXPECT_TRUE(refs.many[0].Is(rt->world.Find("Path/A")));
    EXPECT_TRUE(refs.many[1].Is(rt->world.Find("Path/B")));
    EXPECT_TRUE(refs.many[2].Is(rt->world.Find("Part")));
}

TEST_F(TemplateReferences, ANameInNeitherFailsNamingTheFileAndTheField) {
    for (const char* fields : {R"("one": "/Path/C")", R"("one": "Path/A")", R"("many": ["/Part", "/"])"}) {
        SCOPED_TRACE(fields);
        try {
            Copy(fields);
            ADD_FAILURE() << "copied a template whose reference does not resolve";
        } catch (const hf::LoadError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("EngineWalker"), std::string::npos) << m;
            EXPECT_NE(m.find(".json"), std::string::npos) << m;
            EXPECT_NE(m.find("ProbeRefs."), std::string::npos) << m;
        }
    }
}

}  // namespace
