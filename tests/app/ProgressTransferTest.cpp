// Export and import of the progress: the round trip through a file, and every kind of bad
// file refused whole with the store left as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ProgressTransfer.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/GameProfile.h"

namespace hf {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ProgressTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("hf-transfer-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A data folder with some progress: two keys and a profile with a row in each table.
    fs::path Played(const std::string& name) {
        const fs::path data = dir_ / name;
        Log log;
        log.SetEcho(false);
        auto prefs = Prefs::Open(data / kStoreFileName, log);
        GameProfile profile(*prefs);
        prefs->SetInt("Money", 4321);
        prefs->SetFloat("currentExp", 0.1f);
        prefs->SetInt("Music", 1);  // a volume, not progress: never exported
        profile.AddSteps("achievement_lv10", 100, 1700000000);
        profile.Post("leaderboard_leaderboards", 77, 1700000001);
        prefs->Commit();
        return data;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = dir_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    fs::path dir_;
};

TEST_F(ProgressTransferTest, ExportThenImportCarriesKeysAndProfileIntoAnotherFolder) {
    const fs::path from = Played("from");
    const fs::path file = dir_ / "progress.json";
    ASSERT_TRUE(ExportProgress(from, file).ok);
    // The receiving folder has progress of its own, which goes into its newest backup.
    const fs::path to = Played("to");
    {
        Log log;
        log.SetEcho(false);
        auto prefs = Prefs::Open(to / kStoreFileName, log);
        prefs->SetInt("Level", 50);  // saved, but absent from the export: removed by the import
    }
    const TransferOutcome done = ImportProgress(to, file);
    ASSERT_TRUE(done.ok) << done.message;
    EXPECT_TRUE(fs::exists(to / "progress-backup-1.db"));

    Log log;
    log.SetEcho(false);
    auto prefs = Prefs::Open(to / kStoreFileName, log);
    EXPECT_EQ(prefs->GetInt("Money"), 4321);
    EXPECT_EQ(prefs->GetFloat("currentExp"), 0.1f);  // a float comes back bit for bit
    EXPECT_FALSE(prefs->HasKey("Level"));
    EXPECT_EQ(prefs->GetInt("Music"), 1);
    const GameProfile profile(*prefs);
    EXPECT_EQ(profile.Achievement("achievement_lv10").unlockedAt, 1700000000);
    const LeaderboardStanding board = profile.Leaderboard("leaderboard_leaderboards");
    ASSERT_TRUE(board.best);
    EXPECT_EQ(board.best->score, 77);
    EXPECT_EQ(board.recent.size(), 1u);  // replaced, not added to the receiver's own post
    // The same progress exports to the same document.
    EXPECT_EQ(ProgressDocument(*prefs), json::parse(Read(file)));
}

// Each case spoils a good export in one way; the checksum is made anew unless the case is
// about the checksum, so that each check is reached on its own.
TEST_F(ProgressTransferTest, EveryKindOfBadFileIsRefusedWholeAndChangesNothing) {
    const fs::path data = Played("data");
    const fs::path good = dir_ / "good.json";
    ASSERT_TRUE(ExportProgress(data, good).ok);
    const json doc = json::parse(Read(good));
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        bool resign;
        const char* says;
    };
    const Case cases[] = {
        {"not an object", [](json& d) { d = json::array({1}); }, false, "must hold a JSON object"},
        {"another format", [](json& d) { d["format"] = "saves"; }, true,
         "not a Honey Factory progress export"},
        {"a newer version", [](json& d) { d["version"] = 2; }, true, "unsupported format version"},
        {"an unknown key", [](json& d) { d["keys"]["Monee"] = 1; }, true, "unknown key 'Monee'"},
        {"a fraction in an int", [](json& d) { d["keys"]["Money"] = 1.5; }, true,
         "key 'Money' must be a whole"},
        {"an int beyond 32 bits", [](json& d) { d["keys"]["Money"] = 2147483648LL; }, true,
         "key 'Money' must be"},
        {"an int below 32 bits", [](json& d) { d["keys"]["Money"] = -2147483649LL; }, true,
         "key 'Money' must be"},
        {"text in a float", [](json& d) { d["keys"]["currentExp"] = "1"; }, true,
         "'currentExp' must be a finite"},
        {"a float beyond floats", [](json& d) { d["keys"]["currentExp"] = 1e39; }, true,
         "'currentExp' must be"},
        {"keys not an object", [](json& d) { d["keys"] = json::array(); }, true, "'keys' must be an object"},
        {"a profile table missing", [](json& d) { d["profile"].erase("scorePosts"); }, true,
         "scorePosts is missing"},
        {"a profile row misshapen",
         [](json& d) {
             d["profile"]["achievements"][0] = {"a", 1};
         },
         true, "achievements[0] must be"},
        {"an empty identifier", [](json& d) { d["profile"]["bestScores"][0][0] = ""; }, true,
         "bestScores[0] must"},
        {"an unknown entry", [](json& d) { d["extra"] = 1; }, true, "unknown entry 'extra'"},
        {"a changed value", [](json& d) { d["keys"]["Money"] = 4322; }, false, "checksum does not match"},
        {"no checksum", [](json& d) { d.erase("checksum"); }, false, "checksum does not match"},
    };
    const std::string storeBefore = Read(data / kStoreFileName);
    for (const Case& c : cases) {
        json bad = doc;
        c.spoil(bad);
        if (c.resign) bad["checksum"] = ProgressChecksum(bad);
        const TransferOutcome refused = ImportProgress(data, Write("bad.json", bad.dump()));
        EXPECT_FALSE(refused.ok) << c.name;
        EXPECT_NE(refused.message.find(c.says), std::string::npos) << c.name << ": " << refused.message;
        EXPECT_EQ(refused.message.find('\n'), std::string::npos) << c.name;
    }
    for (const char* text : {"", "{", "not json"})
        EXPECT_FALSE(ImportProgress(data, Write("bad.json", text)).ok) << text;
    EXPECT_FALSE(ImportProgress(data, dir_ / "nowhere.json").ok);
    EXPECT_EQ(Read(data / kStoreFileName), storeBefore);
    EXPECT_FALSE(fs::exists(data / "progress-backup-1.db"));  // refused before the backup
}

}  // namespace
}  // namespace hf
