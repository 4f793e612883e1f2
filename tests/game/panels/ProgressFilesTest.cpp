// The factory menu's export and import buttons on the real scene and a real data folder: the
// round trip across runs, and bad files refused with nothing changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/Pointer.h"
#include "game/panels/ProgressFiles.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace hf::state_testing {
namespace {

class ProgressFilesTest : public ProgressionTest {
protected:
    void OpenMenuOnMoney(int32_t money) {
        OpenFactoryAfter([money](Prefs& p) {
            p.SetInt("Howtoplay", 1);
            p.SetInt("Money", money);
        });
        Frames(1);
        Call("OpenMenu");
    }
    // As a player's click: only a button that can be pressed is.
    void Press(const std::string& name) {
        Button& b = *Object("Canvas/PopupMainMenu/" + name).Get<Button>();
        ASSERT_TRUE(CheckPress(world(), b).Reachable()) << CheckPress(world(), b).Describe();
        b.Click();
    }
    std::string Message() { return Controller().TransferMessageTMP->text; }
    std::filesystem::path Folder() { return prefs().File().parent_path(); }
    std::filesystem::path File() { return Folder() / kProgressFileName; }
};

TEST_F(ProgressFilesTest, ExportThenImportThroughTheMenuCarriesTheProgressAcrossRuns) {
    OpenMenuOnMoney(4321);
    Press("ExportProgress");
    // On the panel, the file by its name and its folder on a line of its own; the log has it whole.
    EXPECT_EQ(Message(), "progress exported to " + std::string(kProgressFileName) + "\n" + Folder().string());
    EXPECT_TRUE(world().log.Contains("progress exported to " + File().string()));
    ASSERT_TRUE(std::filesystem::exists(File()));
    EndRun();

    OpenMenuOnMoney(5);
    Press("ImportProgress");
    EXPECT_NE(Message().find("progress imported from " + std::string(kProgressFileName)), std::string::npos)
        << Message();
    EXPECT_TRUE(Message().ends_with("\n" + Folder().string())) << Message();
    EXPECT_EQ(SharedState::Money, 4321);  // at once: no save before the factory is built again
    Frames(2);                            // the factory again, on the imported progress
    EXPECT_EQ(SharedState::Money, 4321);
    EndRun();

    NewRun();  // the store as the next start finds it
    EXPECT_EQ(prefs().GetInt("Money"), 4321);
}

// The running game's profile is replaced with the store's: an achievement advanced after the
// import starts from the imported steps, not from the copy the game held before it.
TEST_F(ProgressFilesTest, AnImportReplacesTheRunningProfileToo) {
    const std::string id = "achievement_lv10";  // an achievement the game has: only those are exported
    const auto ok = [](bool) {};
    OpenMenuOnMoney(100);
    world().Games().IncrementAchievement(id, 30, ok);
    Frames(1);
    Press("ExportProgress");
    EndRun();

    OpenMenuOnMoney(100);
    world().Games().IncrementAchievement(id, 60, ok);
    Frames(1);
    ASSERT_EQ(world().Games().Achievement(id).steps, 90);  // the 30 kept from the first run
    Press("ImportProgress");
    EXPECT_EQ(world().Games().Achievement(id).steps, 30);
    world().Games().IncrementAchievement(id, 10, ok);
    Frames(2);
    EndRun();

    OpenMenuOnMoney(100);  // the next start
    EXPECT_EQ(world().Games().Achievement(id).steps, 40);
}

TEST_F(ProgressFilesTest, ABadFileChangesNothingAndTheMessageSaysWhy) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        const char* says;
    };
    const Case cases[] = {
        {"no file", nullptr, kProgressFileName},
        {"not JSON", "{\"format\": ", kProgressFileName},
        {"an object of another kind", "[1, 2]", "must hold a JSON object"},
        {"edited after the export", nullptr, "checksum does not match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenuOnMoney(4321);
        std::filesystem::remove(File());
        if (c.text) std::ofstream(File()) << c.text;
        if (std::string(c.name) == "edited after the export") {
            Press("ExportProgress");
            std::ifstream in(File());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            text.replace(text.find("4321"), 4, "9999");
            std::ofstream(File(), std::ios::trunc) << text;
        }
        SharedState::Money = 100;
        Controller().SaveAllData();
        Press("ImportProgress");
        EXPECT_NE(Message().find(c.says), std::string::npos) << Message();
        EXPECT_EQ(SharedState::Money, 100);
        EXPECT_EQ(prefs().GetInt("Money"), 100);
        EndRun();
    }
}

}  // namespace
}  // namespace hf::state_testing
