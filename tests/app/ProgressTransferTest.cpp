// Export and import of the progress: the round trip through a file, and every kind of bad
// file refused whole with the store left as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "app/ProgressTransfer.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/JsonReader.h"
#include "engine/services/GameProfile.h"
#include "engine/services/Settings.h"
#include "game/state/SaveData.h"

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
    // The copies of replaced progress an import kept in `data`.
    static std::vector<fs::path> BeforeImport(const fs::path& data) {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().filename().string().starts_with("progress.db.before-import-"))
                found.push_back(e.path());
        return found;
    }
    fs::path dir_;
    Settings settings_;  // the game-services identifiers at their defaults
};

// A mistyped folder, or one whose store holds no progress (only the volumes), exports nothing:
// such a file, imported, would replace real progress with a new game.
TEST_F(ProgressTransferTest, ExportFromAFolderWithoutProgressIsRefusedAndCreatesNothing) {
    const fs::path typo = dir_ / "typo";
    const TransferOutcome missing = ExportProgress(typo, dir_ / "a.json", settings_);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, "no saved progress in " + typo.string() + "; nothing exported");
    EXPECT_FALSE(fs::exists(typo));
    EXPECT_FALSE(fs::exists(dir_ / "a.json"));

    const fs::path volumesOnly = dir_ / "volumes";
    {
        Log log;
        log.SetEcho(false);
        auto prefs = Prefs::Open(volumesOnly / kStoreFileName, log);
        prefs->SetInt("Music", 1);
        prefs->Commit();
    }
    EXPECT_FALSE(ExportProgress(volumesOnly, dir_ / "b.json", settings_).ok);
    EXPECT_FALSE(fs::exists(dir_ / "b.json"));
}

TEST_F(ProgressTransferTest, ExportThenImportCarriesKeysAndProfileIntoAnotherFolder) {
    const fs::path from = Played("from");
    const fs::path file = dir_ / "progress.json";
    ASSERT_TRUE(ExportProgress(from, file, settings_).ok);
    // The receiving folder has progress of its own, which goes into its newest backup.
    const fs::path to = Played("to");
    {
        Log log;
        log.SetEcho(false);
        auto prefs = Prefs::Open(to / kStoreFileName, log);
        prefs->SetInt("Level", 50);  // saved, but absent from the export: removed by the import
    }
    const TransferOutcome done = ImportProgress(to, file, settings_);
    ASSERT_TRUE(done.ok) << done.message;
    const std::vector<fs::path> kept = BeforeImport(to);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(done.message.find("the previous progress is kept in " + kept[0].string()), std::string::npos)
        << done.message;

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
    EXPECT_EQ(ProgressDocument(*prefs, settings_), json::parse(Read(file)));
}

// Each case spoils a good export in one way; the checksum is made anew unless the case is
// about the checksum, so that each check is reached on its own.
// Only a regular file is replaced by an export: a symlink (and what it points at), a FIFO or a
// folder at the path stay as they are, with one line, and no partial file is left anywhere.
TEST_F(ProgressTransferTest, AnExportReplacesOnlyARegularFile) {
    const fs::path data = Played("data");
    Write("elsewhere.txt", "not progress");
    fs::create_symlink(dir_ / "elsewhere.txt", dir_ / "link.json");
    ::mkfifo((dir_ / "fifo.json").c_str(), 0600);
    fs::create_directories(dir_ / "folder.json");
    struct Case {
        const char* name;
        const char* file;
        const char* kind;
    };
    for (const Case& c :
         {Case{"a symlink", "link.json", "a symbolic link"}, Case{"a FIFO", "fifo.json", "a FIFO"},
          Case{"a folder", "folder.json", "a folder"}}) {
        const fs::path target = dir_ / c.file;
        const TransferOutcome refused = ExportProgress(data, target, settings_);
        EXPECT_FALSE(refused.ok) << c.name;
        EXPECT_EQ(refused.message,
                  target.string() + " is " + c.kind + ", not a file an export may replace; nothing exported");
        EXPECT_FALSE(fs::exists(target.string() + ".partial")) << c.name;
    }
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.json"));
    EXPECT_EQ(Read(dir_ / "elsewhere.txt"), "not progress");
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo.json"));
    EXPECT_TRUE(fs::is_empty(dir_ / "folder.json"));

    Write("old.json", "an earlier export");
    ASSERT_TRUE(ExportProgress(data, dir_ / "old.json", settings_).ok);
    EXPECT_EQ(json::parse(Read(dir_ / "old.json"))["keys"]["Money"], 4321);
    const TransferOutcome nowhere = ExportProgress(data, dir_ / "missing" / "x.json", settings_);
    EXPECT_FALSE(nowhere.ok);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// The largest profile an import takes (every achievement and the leaderboard named by the longest
// identifiers, the posts a profile keeps) with every key at its extreme: exported, it imports
// back whole. Rows an import would refuse (identifiers the game does not have, one that is not
// UTF-8) are left out of the export instead of failing it.
TEST_F(ProgressTransferTest, TheLargestStoreImportTakesExportsAndImportsBack) {
    std::vector<std::string> ids;
    for (const SettingRow& row : SettingRows().Rows()) {
        if (!row.key.starts_with("GPGSIds.")) continue;
        std::string id = std::to_string(ids.size()) + "-";
        while (id.size() + 2 <= kMaxServiceIdLength) id += "\xc3\xa9";  // é, two bytes
        ASSERT_EQ(settings_.Set(row.key, id).status, Settings::Status::Ok) << row.key;
        ids.push_back(id);
    }
    ASSERT_EQ(ids.size(), 11u);
    const fs::path from = dir_ / "from";
    {
        Log log;
        log.SetEcho(false);
        auto prefs = Prefs::Open(from / kStoreFileName, log);
        GameProfile profile(*prefs);
        bool low = true;
        for (const ProgressKey& key : SavedProgressKeys()) {
            if (key.isFloat)
                prefs->SetFloat(key.name, low ? -3.4028235e38f : 3.4028235e38f);
            else
                prefs->SetInt(key.name, low ? INT32_MIN : INT32_MAX);
            low = !low;
        }
        for (size_t i = 0; i + 1 < ids.size(); ++i) profile.AddSteps(ids[i], 100, INT64_MAX - 1);
        for (int i = 0; i < 15; ++i) profile.Post(ids.back(), INT64_MIN + i, INT64_MAX - 20 + i);
        prefs->Commit();
        sqlite3* db = prefs->Connection();
        ASSERT_EQ(sqlite3_exec(db, "INSERT INTO services_achievements VALUES('\xff\xfe', 1, 0)", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        for (int i = 0; i < 1000; ++i) {
            const std::string sql =
                "INSERT INTO services_achievements VALUES('unknown-" + std::to_string(i) + "', 1, 0)";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const fs::path file = dir_ / "largest.json";
    const TransferOutcome exported = ExportProgress(from, file, settings_);
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_NE(exported.message.find("(1001 game-services rows"), std::string::npos) << exported.message;
    const json doc = json::parse(Read(file));
    EXPECT_EQ(doc["profile"]["achievements"].size(), 10u);
    EXPECT_EQ(doc["profile"]["scorePosts"].size(), GameProfile::kRecentPosts);
    EXPECT_LT(Read(file).size(), JsonLimits{}.maxBytes);

    const fs::path to = Played("to");
    const TransferOutcome imported = ImportProgress(to, file, settings_);
    ASSERT_TRUE(imported.ok) << imported.message;
    Log log;
    log.SetEcho(false);
    auto prefs = Prefs::Open(to / kStoreFileName, log);
    const GameProfile profile(*prefs);
    EXPECT_EQ(ProgressDocument(*prefs, settings_), doc);
}

// The progress an import replaced stays beside the store, whatever backups come after it.
TEST_F(ProgressTransferTest, TheReplacedProgressOutlivesEveryLaterBackup) {
    const fs::path file = dir_ / "progress.json";
    ASSERT_TRUE(ExportProgress(Played("from"), file, settings_).ok);
    const fs::path to = Played("to");
    {
        Log log;
        log.SetEcho(false);
        auto prefs = Prefs::Open(to / kStoreFileName, log);
        prefs->SetInt("Money", 999);
    }
    ASSERT_TRUE(ImportProgress(to, file, settings_).ok);
    {
        Log log;
        log.SetEcho(false);
        auto prefs = Prefs::Open(to / kStoreFileName, log);
        for (int entry = 0; entry < 4; ++entry) ASSERT_TRUE(prefs->BackUp());  // entering the factory
    }
    const std::vector<fs::path> kept = BeforeImport(to);
    ASSERT_EQ(kept.size(), 1u);
    Log log;
    log.SetEcho(false);
    auto before = Prefs::Open(kept[0], log);
    EXPECT_EQ(before->GetInt("Money"), 999);
}

TEST_F(ProgressTransferTest, EveryKindOfBadFileIsRefusedWholeAndChangesNothing) {
    const fs::path data = Played("data");
    const fs::path good = dir_ / "good.json";
    ASSERT_TRUE(ExportProgress(data, good, settings_).ok);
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
        {"an achievement the game does not have",
         [](json& d) {
             d["profile"]["achievements"].push_back({"achievement_lv11", 1, 0});
         },
         true, "achievements[1] names an achievement this game does not have"},
        {"an achievement twice",
         [](json& d) { d["profile"]["achievements"].push_back(d["profile"]["achievements"][0]); }, true,
         "achievements[1] repeats an identifier"},
        {"more posts than a profile keeps",
         [](json& d) {
             for (int i = 0; i < 10; ++i)
                 d["profile"]["scorePosts"].push_back({"leaderboard_leaderboards", i, i});
         },
         true, "scorePosts holds 11 rows, more than the game keeps (10)"},
        {"a changed value", [](json& d) { d["keys"]["Money"] = 4322; }, false, "checksum does not match"},
        {"no checksum", [](json& d) { d.erase("checksum"); }, false, "checksum does not match"},
    };
    const std::string storeBefore = Read(data / kStoreFileName);
    for (const Case& c : cases) {
        json bad = doc;
        c.spoil(bad);
        if (c.resign) bad["checksum"] = ProgressChecksum(bad);
        const TransferOutcome refused = ImportProgress(data, Write("bad.json", bad.dump()), settings_);
        EXPECT_FALSE(refused.ok) << c.name;
        EXPECT_NE(refused.message.find(c.says), std::string::npos) << c.name << ": " << refused.message;
        EXPECT_EQ(refused.message.find('\n'), std::string::npos) << c.name;
    }
    for (const char* text : {"", "{", "not json"})
        EXPECT_FALSE(ImportProgress(data, Write("bad.json", text), settings_).ok) << text;
    EXPECT_FALSE(ImportProgress(data, dir_ / "nowhere.json", settings_).ok);
    EXPECT_EQ(Read(data / kStoreFileName), storeBefore);
    EXPECT_TRUE(BeforeImport(data).empty());  // refused before the copy
}

}  // namespace
}  // namespace hf
