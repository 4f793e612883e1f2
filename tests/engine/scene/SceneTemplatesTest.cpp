// A scene file's own templates: copies once or by rows, placeholders filled with values of any
// kind or inside text, parts left out by "if", uses inside templates; and every mistake named
// by file, object path and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/scene/Schema.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an assets folder of its own with a scenes folder inside, where Read() puts the
// one scene file that the loader then opens by name.
class SceneTemplates : public ::testing::Test {
protected:
    fs::path assets;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Names of parameterized tests contain slashes, as in "Cases/SceneTemplateErrors". Left
        // in, they would make nested folders, and TearDown's parent_path() would no longer be the
        // process's folder.
        for (char& ch : name)
            if (ch == '/') ch = '_';
        assets = fs::temp_directory_path() / ("hf-templates-" + std::to_string(::getpid())) / name;
        // Clears what an earlier process with the same id may have left after a crash.
        fs::remove_all(assets);
        fs::create_directories(assets / "scenes");
    }
    void TearDown() override {
        fs::remove_all(assets);
        std::error_code ec;
        // remove() deletes a folder only when it is empty, and the form with an error code does
        // not throw when it is refused.
        fs::remove(assets.parent_path(), ec);  // the process's folder, once its last test is gone
    }

    // The stream is a temporary, so the text is written out and the file closed before the loader
    // opens it. A LoadError passes through to the caller.
    hf::SceneFile Read(const std::string& text) {
        std::ofstream(assets / "scenes" / "EngineCase.json") << text;
        return hf::SceneFiles(assets).ReadScene("EngineCase");
    }
};

// The templates below, used by the scene text given.
std::string WithTemplates(const std::string& objects) {
    // "Loop" uses itself and "Unclosed" lacks a brace, yet both are part of each text built here,
    // also of those that must load: such mistakes count only once the template is used. "Card"
    // needs n, x, price, size and locked from its use.
    return R"({"templates": {
        "Card": {"name": "Card${n}", "rect": ["${x}", 76, 300, 140], "children": [
            {"name": "Price", "components": [{"type": "Text", "text": "Price ${price}", "size": "${size}"}]},
            {"name": "Lock", "if": "${locked}"}]},
        "Label": {"name": "Label", "components": [{"type": "Text", "text": "${text}"}]},
        "Box": {"name": "Box${n}", "children": [{"template": "Label", "with": {"text": "box ${n}"}}]},
        "Loop": {"name": "Loop", "children": [{"template": "Loop"}]},
        "Unclosed": {"name": "Half${n"}},
      "objects": [)" +
           objects + "]}";
}

TEST_F(SceneTemplates, RowsMakeOneCopyEachWithTheirValues) {
    // "size" comes from "with" and is shared by both copies, while the columns give each copy its
    // own n, x, price and locked.
    const hf::SceneFile scene = Read(WithTemplates(R"({"name": "Panel", "children": [
        {"name": "Title"},
        {"template": "Card", "with": {"size": 20}, "columns": ["n", "x", "price", "locked"],
         "rows": [[2, 20, "Free", false], [3, 340, 1.5, true]]},
        {"name": "Close"}]})"));
    // The fatal ASSERT forms guard the indexing that follows; a wrong count ends the test instead
    // of reading past a list.
    ASSERT_EQ(scene.roots.size(), 1u);
    const auto& kids = scene.roots[0].children;
    ASSERT_EQ(kids.size(), 4u);  // the copies stand where the use stood
    EXPECT_EQ(kids[0].name, "Title");
    EXPECT_EQ(kids[1].name, "Card2");
    EXPECT_EQ(kids[2].name, "Card3");
    EXPECT_EQ(kids[3].name, "Close");
    EXPECT_EQ(kids[1].rect.x, 20);  // "${x}" alone is the number itself
    EXPECT_EQ(kids[2].rect.x, 340);
    EXPECT_TRUE(kids[2].ui);
    const nlohmann::json& free = kids[1].children[0].components[0].fields;
    EXPECT_EQ(free["text"], "Price Free");
    EXPECT_EQ(free["size"], 20);
    EXPECT_TRUE(free["size"].is_number());
    // Inside longer text a number is written out, so 1.5 becomes part of the string, where a
    // placeholder standing alone keeps its type.
    EXPECT_EQ(kids[2].children[0].components[0].fields["text"], "Price 1.5");
    ASSERT_EQ(kids[1].children.size(), 1u) << "the lock is left out where locked is false";
    ASSERT_EQ(kids[2].children.size(), 2u);
    EXPECT_EQ(kids[2].children[1].name, "Lock");
    // The panel, the title, Card2 with its price, Card3 with price and lock, and the close button:
    // 8 in all. The lock left out of Card2 is not counted.
    EXPECT_EQ(scene.objects, 1u + 1 + 2 + 3 + 1);
}

TEST_F(SceneTemplates, AUseInsideATemplateTakesTheOuterValues) {
    // For the second row the outer n is 2, so "box ${n}" becomes "box 2" before it is handed to
    // "Label" as its text.
    const hf::SceneFile scene =
        Read(WithTemplates(R"({"template": "Box", "columns": ["n"], "rows": [[1], [2]]}, {"template": "Label",
            "with": {"text": "alone"}})"));
    // Uses may stand directly in the scene's objects list as well: two rows of "Box" and one
    // "Label" make three roots.
    ASSERT_EQ(scene.roots.size(), 3u);
    EXPECT_EQ(scene.roots[1].name, "Box2");
    ASSERT_EQ(scene.roots[1].children.size(), 1u);
    EXPECT_EQ(scene.roots[1].children[0].components[0].fields["text"], "box 2");
    EXPECT_EQ(scene.roots[2].components[0].fields["text"], "alone");
}

struct BadUse {
    const char* name;
    std::string objects;                // what the scene's objects list holds, with the templates above
    std::vector<std::string> mentions;  // each must be in the message
};

// Takes the fixture above and adds the parameter through WithParamInterface, because TestWithParam
// would bring in a second Test base class.
class SceneTemplateErrors : public SceneTemplates, public ::testing::WithParamInterface<BadUse> {};

TEST_P(SceneTemplateErrors, NameTheFileTheObjectAndTheField) {
    const BadUse& c = GetParam();
    // Stays empty when nothing is thrown, which the assertion after the handler reports as a scene
    // that loaded.
    std::string message;
    try {
        Read(WithTemplates(c.objects));
    } catch (const hf::LoadError& e) {
        message = e.what();
    }
    ASSERT_FALSE(message.empty()) << "loaded although it should not";
    EXPECT_NE(message.find("EngineCase.json"), std::string::npos) << message;
    for (const std::string& m : c.mentions)
        EXPECT_NE(message.find(m), std::string::npos) << m << " in: " << message;
}

// A panel holding the use given.
std::string InPanel(const std::string& use) {
    // The surrounding object gives the message a path to name, so the cases can tell a mistake in
    // the use from one in the copy.
    return R"({"name": "Panel", "children": [)" + use + "]}";
}

// The path shows how far filling got. A mistake in the use itself is reported at 'Panel'; so is a
// name that cannot be filled, as the copy has no name yet. Once the name is filled the copy joins
// the path: 'Panel/Card2' for a rect of the wrong type, 'Panel/Card2/Lock' for a bad "if". Rows
// count from zero, so rows[1] is the second one, with two values for one column. A column repeated
// in "with" is refused even when there are no rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneTemplateErrors,
    ::testing::Values(
        BadUse{"NoSuchTemplate",
               InPanel(R"({"template": "Nope"})"),
               {"'Panel'", "'template'", "no template 'Nope'"}},
        BadUse{"TemplateNameNotText", InPanel(R"({"template": 3})"), {"'Panel'", "'template'"}},
        BadUse{"MissingParameter",
               InPanel(R"({"template": "Label"})"),
               {"'Panel/Label'", "'components'", "no parameter 'text'", "template 'Label'"}},
        BadUse{"MisspeltColumn",
               InPanel(R"({"template": "Label", "columns": ["text", "txet"], "rows": [["a", "b"]]})"),
               {"'Panel'", "'columns'", "no placeholder '${txet}'"}},
        BadUse{
            "MisspeltSharedValue",
            InPanel(R"({"template": "Label", "with": {"txet": "a"}, "columns": ["text"], "rows": [["b"]]})"),
            {"'Panel'", "'with'", "no placeholder '${txet}'"}},
        BadUse{"RowOfTheWrongLength",
               InPanel(R"({"template": "Label", "columns": ["text"], "rows": [["a"], ["b", "c"]]})"),
               {"'Panel'", "'rows[1]'", "1 values"}},
        BadUse{"ColumnsWithoutRows",
               InPanel(R"({"template": "Label", "columns": ["text"]})"),
               {"'Panel'", "go together"}},
        BadUse{"ColumnAlsoInWith",
               InPanel(R"({"template": "Label", "with": {"text": "a"}, "columns": ["text"], "rows": []})"),
               {"'columns'", "both a column and in 'with'"}},
        BadUse{"UnknownKeyOfAUse",
               InPanel(R"({"template": "Label", "with": {"text": "a"}, "name": "x"})"),
               {"'Panel'", "unknown key 'name'"}},
        BadUse{"ListInsideText",
               InPanel(R"({"template": "Box", "with": {"n": [1]}})"),
               {"'Panel'", "'name'", "parameter 'n' is a list", "template 'Box'"}},
        BadUse{
            "IfThatIsNotATruth",
            InPanel(
                R"({"template": "Card", "with": {"n": 2, "x": 1, "price": 1, "size": 1, "locked": "no"}})"),
            {"'Panel/Card2/Lock'", "'if'", "true or false"}},
        BadUse{"UnclosedPlaceholder",
               InPanel(R"({"template": "Unclosed"})"),
               {"'Panel'", "'name'", "without its '}'"}},
        BadUse{
            "WrongValueAfterFilling",
            InPanel(
                R"({"template": "Card", "with": {"n": 2, "x": "left", "price": 1, "size": 1, "locked": true}})"),
            {"'Panel/Card2'", "'rect'"}},
        BadUse{
            "UsedInsideItself", InPanel(R"({"template": "Loop"})"), {"'Panel/Loop'", "used inside itself"}}),
    [](const ::testing::TestParamInfo<BadUse>& i) { return std::string(i.param.name); });

TEST_F(SceneTemplates, TemplatesMustBeObjects) {
    // Nothing uses a template in these two scenes, so the shape of the table and of its entries
    // must be checked on loading, not at the first use.
    EXPECT_THROW(Read(R"({"templates": [], "objects": []})"), hf::LoadError);
    EXPECT_THROW(Read(R"({"templates": {"A": 3}, "objects": []})"), hf::LoadError);
}

// Uses nested deeper than the reader allows stop with a message, not the stack; rows of rows
// are bounded by the objects one scene may hold.
TEST_F(SceneTemplates, NestingAndCopiesAreBounded) {
    std::string templates;
    // Levels run from 0 to the limit inclusive, which makes one template more than may be nested.
    // Each uses the next and the last has no children, so the chain ends by itself and depth is
    // the sole reason to refuse it.
    for (size_t level = 0; level <= hf::kMaxTemplateNesting; ++level)
        templates +=
            (level ? ", " : "") +
            ("\"T" + std::to_string(level) + "\": {\"name\": \"L\", \"children\": [" +
             (level < hf::kMaxTemplateNesting ? "{\"template\": \"T" + std::to_string(level + 1) + "\"}"
                                              : std::string()) +
             "]}");
    try {
        Read(R"({"templates": {)" + templates + R"(}, "objects": [{"template": "T0"}]})");
        FAIL() << "loaded";
    } catch (const hf::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
    }
    // 230 rows of a template with 230 rows of one object: 53,130 objects.
    std::string rows;
    // Gives "[0], [1], ..., [229]", used for the inner and the outer rows alike.
    for (int i = 0; i < 230; ++i) rows += (i ? ", [" : "[") + std::to_string(i) + "]";
    // Each of the 230 outer copies brings itself and 230 inner ones: 230 * 231 = 53,130. About
    // three kilobytes of text ask for that many, so the size of the file is no bound on the
    // objects.
    const std::string many = R"({"templates": {
        "Inner": {"name": "I${n}"},
        "Outer": {"name": "O${n}", "children": [{"template": "Inner", "columns": ["n"], "rows": [)" +
                             rows + R"(]}]}},
      "objects": [{"template": "Outer", "columns": ["n"], "rows": [)" +
                             rows + "]}]}";
    try {
        Read(many);
        FAIL() << "loaded";
    } catch (const hf::LoadError& e) {
        // The number is taken from the constant, so the expected message follows a change of the
        // limit.
        EXPECT_NE(std::string(e.what()).find("more than " + std::to_string(hf::kMaxSceneObjects)),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
