// Whole headless runs of console scripts: a script over a scene of controls, scripts that
// cannot be read, and time that would never end, each refused with exit 2 naming the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "backends/headless/Script.h"
#include "tests/backends/headless/ConsoleFixture.h"

namespace hf::test {
namespace {

// Runs scripts through the same entry point as the headless runner, with no world of its own: the
// tests judge a run by its exit code and its two streams.
class ConsoleScript : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::string printed, errors;

    void SetUp() override {
        Types().Add(ConsoleProbe::StaticType());
        ConsoleProbe::StaticType().ResetClassWide();
        // Each test has a folder named after itself, so tests running side by side do not touch
        // each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("hf-script-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, such as an old data store.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        ConsoleProbe::StaticType().ResetClassWide();
        std::filesystem::remove_all(dir);
    }
    int RunPath(const std::filesystem::path& script, const std::string& scene = "ConsoleControls") {
        std::ostringstream out, err;
        const int code = RunScript(script, ConsoleOptions(dir / "data"), scene, out, err);
        printed = out.str();
        errors = err.str();
        return code;
    }
    int RunText(const std::string& text) {
        const std::filesystem::path file = dir / "test.hfs";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the script is read. Binary mode keeps every byte as given.
        std::ofstream(file, std::ios::binary) << text;
        return RunPath(file);
    }
};

TEST_F(ConsoleScript, TheControlsScriptFailsOnlyWhereAPlayerCouldNotPress) {
    // Exit code 1 means that lines failed but the script was read to its end: output from later
    // lines follows the two failures.
    EXPECT_EQ(RunPath(std::filesystem::path(HF_TEST_ASSETS_DIR) / "scripts" / "console_controls.hfs"), 1);
    EXPECT_EQ(
        printed,
        "line 10: press Canvas/Covered failed: the button is covered by 'Canvas/Popup' at its centre (160, "
        "640)\n"
        "line 11: press Canvas/Hidden failed: the button is hidden\n"
        "listeners ConsoleProbe.Paid = 1\n"
        "spawn ConsoleSpark = Spark\n");
    EXPECT_EQ(errors, "");
}

TEST_F(ConsoleScript, AScriptThatCannotBeReadEndsWithExit2) {
    // The folder carries a script's extension, so its name alone cannot tell it from a script.
    std::filesystem::create_directories(dir / "folder.hfs");
    struct Case {
        std::filesystem::path script;
        std::string error;
    };
    const Case cases[] = {
        {dir / "missing.hfs", "missing.hfs: no such file"},
        {dir / "folder.hfs", "folder.hfs: is a folder, not a file; not read"},
        {"/dev/zero", "/dev/zero: is a device, not a file; not read"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunPath(c.script), 2) << c.script;
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.script << ": " << errors;
    }
}

TEST_F(ConsoleScript, ALineThatIsNoTextStopsTheScriptWhereItIs) {
    using namespace std::string_literals;
    // The s suffix keeps the text after \0, where a plain literal would end. "# " adds 2
    // characters, so the second case is 65538 long and refused, while the third is exactly 65536
    // and runs to quit with exit 0.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"frames 1\nframes 1\0\nquit\n"s, "line 2: the script holds a NUL byte"},
        {"frames 1\n# " + std::string(kMaxScriptLine, 'x') + "\nquit\n",
         "line 2: the line is longer than 65536"},
        {"frames 1\n# " + std::string(kMaxScriptLine - 2, 'x') + "\nquit\n", ""},  // just fits
    };
    for (const auto& [text, error] : cases) {
        EXPECT_EQ(RunText(text), error.empty() ? 0 : 2);
        EXPECT_EQ(errors.substr(0, error.size()), error);
    }
}

TEST_F(ConsoleScript, TimeThatWouldNeverEndIsRefusedNamingTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"frames 1\ndt 1e-50\nseconds 1\n", "line 2: dt must be more than 0 seconds and fit a float"},
        {"seconds inf\n", "line 1: the seconds must be a finite number, not 'inf'"},
        {"frames 1\n\nframes 99999999999\n",
         "line 3: the number of frames must be a whole number from 0 to "},
    };
    for (const auto& [text, error] : cases) {
        EXPECT_EQ(RunText(text), 2) << text;
        EXPECT_EQ(errors.substr(0, error.size()), error) << errors;
    }
}

}  // namespace
}  // namespace hf::test
