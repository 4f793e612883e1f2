// The store within a run: the backup on entering a scene, the exit code of a quit whose save failed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PrefsFixture.h"
#include "backends/headless/HeadlessRunner.h"
#include "engine/prefs/StoreFiles.h"

namespace hf {
namespace {

class PrefsRunTest : public PrefsTest {
protected:
    RuntimeOptions Options(const fs::path& dataDir) {
        RuntimeOptions o;
        o.assets = HF_TEST_ASSETS_DIR;
        o.dataDir = dataDir;
        o.echoLog = false;
        return o;
    }
    int Run(const std::string& script, const fs::path& dataDir, std::string& err) {
        const fs::path scriptFile = dir / "run.hfs";
        std::ofstream(scriptFile) << script;
        std::ostringstream out, errors;
        const int code = RunScript(scriptFile, Options(dataDir), "PlainScene", out, errors);
        err = errors.str();
        return code;
    }
    AudioDevice audio;
};

TEST_F(PrefsRunTest, EnteringTheSceneThatLoadsProgressBacksUpTheStoreFirst) {
    RuntimeOptions o = Options(dir / "data");
    o.backUpStoreOnEntering = "PlainScene";
    const fs::path store = dir / "data" / kStoreFileName;
    {
        Runtime other(Options(dir / "data"), audio);  // no scene backs up here
        other.world.LoadSceneNow("PlainScene");
        EXPECT_FALSE(store::AnyBackupExists(store));
    }
    Runtime rt(o, audio);
    rt.prefs->SetInt("Money", 7);  // written before the scene: in the backup
    rt.world.OnSceneEntry([&](const std::string&) { rt.prefs->SetInt("Money", 8); });  // after the backup
    rt.world.LoadSceneNow("PlainScene");
    auto backup = RawConnection(store::BackupFile(store, 1));
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(backup.get(), "SELECT value FROM prefs WHERE key = 'Money'", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 7);
    sqlite3_finalize(s);
}

TEST_F(PrefsRunTest, QuitWhoseSaveFailedExitsWithItsOwnCodeSayingSo) {
    WriteBytes(dir / "not-a-folder", "a file where the data folder should be");
    std::string err;
    EXPECT_EQ(Run("set-pref Money int 5\nframes 1\nquit\n", dir / "not-a-folder" / "data", err),
              kExitProgressNotSaved);
    EXPECT_NE(err.find("the progress of this run was not saved: Saved progress at "), std::string::npos)
        << err;
    // A failed expectation keeps its own code; a run that is not quit says nothing of saving.
    EXPECT_EQ(Run("expect-log \"never\"\nquit\n", dir / "not-a-folder" / "data", err), 1);
    EXPECT_EQ(Run("frames 1\n", dir / "not-a-folder" / "data", err), 0);
    EXPECT_EQ(Run("set-pref Money int 5\nframes 1\nquit\n", dir / "data", err), 0);
    EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace hf
