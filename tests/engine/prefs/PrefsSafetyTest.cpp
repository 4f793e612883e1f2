// Progress that survives: stores that cannot be written, wrong layouts and values, failed
// saves, backups and their restoring.
#include <gtest/gtest.h>

#include <functional>

#include "FaultyDisk.h"
#include "PrefsFixture.h"
#include "engine/prefs/StoreFiles.h"

namespace hf {
namespace {

using test::FaultyDisk;

// The on-screen notice about progress, or an empty string when none is shown.
std::string NoticeOf(const Log& log) {
    const auto it = log.Notices().find("progress");
    return it == log.Notices().end() ? "" : it->second;
}

// Gives -1 when there is no row and also when the statement cannot be prepared: s then stays null,
// which sqlite3_step rejects and sqlite3_finalize ignores.
int64_t QueryInt(const fs::path& file, const std::string& sql) {
    auto db = RawConnection(file);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &s, nullptr);
    const int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return v;
}

class PrefsSafetyTest : public PrefsTest {
protected:
    // A store holding Money 1234, closed cleanly (no journal beside it).
    void SaveMoney(int32_t money = 1234) {
        // Nothing commits here: both values are written when prefs goes out of scope.
        auto prefs = Open();
        prefs->SetInt("Money", money);
        prefs->SetFloat("Fx", 0.5f);
    }
    // Looks in the folder of the current `file`, which must exist, or the iterator throws.
    bool AnyFileNamed(const std::string& part) {
        for (const auto& f : fs::directory_iterator(file.parent_path()))
            if (f.path().filename().string().find(part) != std::string::npos) return true;
        return false;
    }
    // Raw connections go through this disk too, since it is the default for the whole process.
    FaultyDisk disk;
};

TEST_F(PrefsSafetyTest, StoreThatCannotBeWrittenIsReadAndNeverWritten) {
    struct Case {
        const char* name;
        const char* reason;  // in the log and on screen
        // Each case brings its trouble about either through the faults or through the other
        // connection.
        std::function<void(FaultyDisk::Faults&, sqlite3*)> apply;
    };
    const Case cases[] = {
        {"read-only file", "the file is read-only", [](auto& f, sqlite3*) { f.readOnlyFiles = true; }},
        {"read-only folder", "read-only", [](auto& f, sqlite3*) { f.readOnlyFolder = true; }},
        {"full disk", "the disk is full", [](auto& f, sqlite3*) { f.full = true; }},
        {"lock of another program", "another program is using it",
         [](auto&, sqlite3* other) { Sql(other, "BEGIN IMMEDIATE"); }},
        {"newer layout", "newer version of the game (layout 2)",
         [](auto&, sqlite3* other) {
             Sql(other, "PRAGMA user_version=2");
             Sql(other, "PRAGMA wal_checkpoint(TRUNCATE)");  // in the file itself, as a newer game leaves it
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps backups and side files of one from reaching the next.
        file = dir / c.name / "progress.db";
        SaveMoney();
        // Opened before the fault is applied, so this connection itself can still write.
        auto other = RawConnection(file);
        c.apply(disk.faults, other.get());
        // Taken after the fault is applied, because the newer layout case changes the file itself.
        const std::string before = ReadBytes(file);
        log.Clear();

        auto prefs = Open();
        EXPECT_EQ(prefs->GetInt("Money"), 1234);  // the progress is played, not a new game
        EXPECT_EQ(prefs->GetFloat("Fx"), 0.5f);
        EXPECT_FALSE(prefs->CanSave());
        EXPECT_FALSE(prefs->Healthy());
        EXPECT_NE(prefs->Problem().find(c.reason), std::string::npos) << prefs->Problem();
        ASSERT_EQ(ErrorLines(log), 1u) << Errors(log);
        EXPECT_LOGGED(log, file.string() + " is opened read-only: ");
        EXPECT_LOGGED(log, c.reason);
        EXPECT_NE(NoticeOf(log).find("Progress cannot be saved: "), std::string::npos);

        prefs->SetInt("Money", 1);
        // A store opened read-only does not count as a failed save, so the frames that follow
        // raise no further errors.
        EXPECT_TRUE(prefs->Commit());
        EXPECT_TRUE(prefs->BackUp());  // nothing to protect: the file is never written
        // The order matters: prefs closes while the fault still holds, which shows that closing
        // writes nothing either. The other connection goes last, and its lock must be gone before
        // the store is opened again below.
        prefs.reset();
        disk.faults = {};
        other.reset();
        // Compared as a bool, so that a mismatch prints the message and not the whole file.
        EXPECT_TRUE(ReadBytes(file) == before) << "the file was written";
        EXPECT_FALSE(AnyFileNamed("backup"));
        EXPECT_FALSE(AnyFileNamed("corrupt"));
        EXPECT_EQ(Open()->GetInt("Money"), 1234);
    }
}

TEST_F(PrefsSafetyTest, StoreLockedAgainstReadingIsLeftAsItIs) {
    SaveMoney();
    auto other = RawConnection(file);
    Sql(other.get(), "PRAGMA locking_mode=EXCLUSIVE");
    // Shuts out readers as well, unlike the BEGIN IMMEDIATE of the test above, under which the
    // progress could still be read.
    Sql(other.get(), "BEGIN EXCLUSIVE");
    Sql(other.get(), "COMMIT");  // the exclusive lock stays until the connection closes
    const std::string before = ReadBytes(file);

    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("Money"));
    EXPECT_FALSE(prefs->CanSave());
    ASSERT_EQ(ErrorLines(log), 1u) << Errors(log);
    EXPECT_LOGGED(log, "another program is using it");
    EXPECT_LOGGED(log, "the game plays without saving this run and leaves the file as it is");
    prefs->SetInt("Money", 1);
    // Closed while the lock is still held, so the change to Money has no chance to reach the file.
    prefs.reset();
    other.reset();
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_FALSE(AnyFileNamed("corrupt"));  // locked is not damaged: nothing is restored
    EXPECT_EQ(Open()->GetInt("Money"), 1234);
}

TEST_F(PrefsSafetyTest, ValueOfTheWrongKindReadsAsTheDefaultNamingTheKey) {
    SaveMoney();
    {
        auto db = RawConnection(file);
        // SaveMoney has already stored Money, so a plain INSERT would collide with the primary
        // key.
        Sql(db.get(),
            "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES "
            "('Money', 0, '12'), ('Level', 0, x'01'), ('Honey', 0, NULL), ('BeeLevel', 0, 3.7), "
            "('HoneyTotol', 0, 1099511627776), ('targetExp', 1, 'high'), ('showExp', 1, x'00'), "
            "('Odd', 7, 1), ('LevelTank', 0, 3), ('currentExp', 1, 2)");
    }
    // Rows of kind 0 must hold a 32-bit whole number and rows of kind 1 a number; 7 is neither
    // kind. 1099511627776 is 2 to the power of 40, whole but too large for 32 bits.
    const struct {
        const char* key;
        const char* found;
    } bad[] = {
        {"Money", "holds text, not a 32-bit whole number"},
        {"Level", "holds bytes, not a 32-bit whole number"},
        {"Honey", "holds nothing (NULL), not a 32-bit whole number"},
        {"BeeLevel", "holds the number 3.7, not a 32-bit whole number"},
        {"HoneyTotol", "holds the whole number 1099511627776, not a 32-bit whole number"},
        {"targetExp", "holds text, not a number"},
        {"showExp", "holds bytes, not a number"},
        {"Odd", "has the unknown kind 7"},
    };
    log.Clear();
    auto prefs = Open();
    for (const auto& b : bad) {
        SCOPED_TRACE(b.key);
        // Both getters must give the caller's own default, whichever kind the row claims to be.
        // Neither 42 nor 9.5 is stored anywhere, so they can only be the defaults.
        EXPECT_EQ(prefs->GetInt(b.key, 42), 42);
        EXPECT_EQ(prefs->GetFloat(b.key, 9.5f), 9.5f);
        EXPECT_LOGGED(
            log, std::string("the key \"") + b.key + "\" " + b.found + "; it reads as the game's default");
    }
    // Eight lines for sixteen reads: a bad key is reported once, not at each read.
    EXPECT_EQ(ErrorLines(log), std::size(bad));
    EXPECT_EQ(prefs->GetInt("LevelTank"), 3);
    EXPECT_EQ(prefs->GetFloat("currentExp"), 2.0f);  // a whole number is still a number
    EXPECT_EQ(prefs->GetFloat("Fx"), 0.5f);
    EXPECT_TRUE(prefs->Healthy());  // the store itself is writable
    // Setting a bad key replaces its row, so the next opening has no complaint about Money, though
    // the other bad rows are still there.
    prefs->SetInt("Money", 5);
    prefs.reset();
    log.Clear();
    EXPECT_EQ(Open()->GetInt("Money"), 5);
    EXPECT_EQ(Errors(log).find("\"Money\""), std::string::npos);
}

TEST_F(PrefsSafetyTest, TableThatLostItsPrimaryKeyIsRebuiltKeepingTheNewestRows) {
    fs::create_directories(file.parent_path());
    {
        auto db = RawConnection(file);
        // Without a primary key the table accepts Money twice; the row inserted last, with 2, is
        // the one to keep.
        Sql(db.get(), "CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, value)");
        Sql(db.get(), "PRAGMA user_version=1");
        Sql(db.get(), "INSERT INTO prefs VALUES('Money', 0, 1), ('Level', 0, 3), ('Money', 0, 2)");
    }
    // The first opening reads the 2 from the old table, the second reads 10 and the third 11, each
    // from the save before it. Repeating the save shows that rows are replaced and not added.
    for (int save = 0; save < 3; ++save) {
        auto prefs = Open();
        EXPECT_EQ(prefs->GetInt("Money"), save == 0 ? 2 : 10 + save - 1);
        EXPECT_EQ(prefs->GetInt("Level"), 3);
        prefs->SetInt("Money", 10 + save);
        prefs->SetInt("Level", 3);
    }
    EXPECT_EQ(QueryInt(file, "SELECT count(*) FROM prefs"), 2);
    EXPECT_EQ(QueryInt(file, "SELECT pk FROM pragma_table_info('prefs') WHERE name = 'key'"), 1);
    EXPECT_LOGGED(log, "its table had lost the primary key of its keys; it was rebuilt");
}

TEST_F(PrefsSafetyTest, FileOfAnotherLayoutIsKeptAside) {
    for (const char* sql : {"CREATE TABLE prefs(name TEXT, amount INTEGER)", "CREATE TABLE scores(v)"}) {
        SCOPED_TRACE(sql);
        // The statement itself would make a poor folder name, so its hash serves.
        file = dir / std::to_string(std::hash<std::string>{}(sql)) / "progress.db";
        fs::create_directories(file.parent_path());
        // The temporary connection closes at the end of this statement, before the store is
        // opened.
        Sql(RawConnection(file).get(), sql);
        log.Clear();
        auto prefs = Open();
        // The foreign file has been moved aside, so the new empty store can be written.
        EXPECT_TRUE(prefs->Healthy());
        EXPECT_LOGGED(log, "could not be read (it");
        EXPECT_LOGGED(log, "and the game starts with an empty store");
        EXPECT_TRUE(AnyFileNamed("corrupt"));
    }
}

TEST_F(PrefsSafetyTest, FailedSavesAreReportedRateLimitedAndShownUntilOneWorks) {
    auto prefs = Open();
    disk.faults.full = true;
    prefs->SetInt("Money", 7);
    for (int frame = 0; frame < 50; ++frame) EXPECT_FALSE(prefs->Commit());
    // Fifty failures in a row make a single error line; the count comes out later, in the line
    // about the recovery.
    EXPECT_EQ(ErrorLines(log), 1u) << Errors(log);
    EXPECT_LOGGED(log, "could not be written (the disk is full");
    EXPECT_NE(NoticeOf(log).find("Progress could not be saved (the disk is full"), std::string::npos);
    EXPECT_FALSE(prefs->Healthy());
    EXPECT_NE(prefs->Problem().find("the disk is full"), std::string::npos);
    // A failed commit keeps the change pending, so the retry below writes Money without its being
    // set again.
    EXPECT_EQ(prefs->PendingChanges(), 1u);

    disk.faults.full = false;
    EXPECT_TRUE(prefs->Commit());  // the next frame's retry
    EXPECT_TRUE(prefs->Healthy());
    EXPECT_EQ(NoticeOf(log), "");
    EXPECT_TRUE(
        log.Contains("Saved progress at " + file.string() + " is written again after 50 failed saves"));

    disk.faults.full = true;  // a new failure is news again
    prefs->SetInt("Money", 8);
    EXPECT_FALSE(prefs->Commit());
    // The successful save ended the first run of failures, so this one is logged at once: one line
    // before, two now.
    EXPECT_EQ(ErrorLines(log), 2u);
    disk.faults.full = false;
    // The disk works again, so closing writes the 8 that was still pending.
    prefs.reset();
    EXPECT_EQ(Open()->GetInt("Money"), 8);
}

TEST_F(PrefsSafetyTest, BackUpKeepsThreeRotatedSingleFileCopies) {
    auto prefs = Open();
    for (int32_t money = 1; money <= 4; ++money) {
        prefs->SetInt("Money", money);  // pending: the backup commits it first
        ASSERT_TRUE(prefs->BackUp());
    }
    for (int n = 1; n <= store::kBackupCount; ++n) {
        SCOPED_TRACE(n);
        const fs::path backup = store::BackupFile(file, n);
        // Backup 1 is the newest. After four rounds the files 1, 2 and 3 hold 4, 3 and 2, which is
        // 5 - n, and the copy with 1 has been rotated out.
        EXPECT_EQ(QueryInt(backup, "SELECT value FROM prefs WHERE key = 'Money'"), 5 - n);
        // Bytes 18 and 19 of a SQLite file are its write and read versions: 1 means a rollback
        // journal, 2 a write-ahead log.
        EXPECT_EQ(ReadBytes(backup).substr(18, 2), std::string("\1\1", 2));  // no write-ahead log
    }
    EXPECT_FALSE(fs::exists(store::BackupFile(file, 4)));
    EXPECT_FALSE(AnyFileNamed("unfinished"));
    EXPECT_EQ(ErrorLines(log), 0u) << Errors(log);
}

TEST_F(PrefsSafetyTest, DamagedOrMissingStoreComesBackFromTheNewestGoodBackup) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas given here cannot capture anything.
        void (*damage)(const fs::path&);
        bool newestBackupDamaged;
        int32_t money;  // 0: no backup could be used
        const char* line;
    };
    auto randomBytes = [](const fs::path& p) { WriteBytes(p, std::string(8192, '\x5a')); };
    const Case cases[] = {
        {"deleted", [](const fs::path& p) { fs::remove(p); }, false, 2,
         "was missing; it was restored from the backup "},
        {"emptied", [](const fs::path& p) { WriteBytes(p, ""); }, false, 2, "and restored from the backup "},
        {"truncated", [](const fs::path& p) { WriteBytes(p, ReadBytes(p).substr(0, 5000)); }, false, 2,
         "and restored from the backup "},
        {"random bytes", randomBytes, false, 2, "and restored from the backup "},
        {"random bytes, newest backup too", randomBytes, true, 1, "and restored from the backup "},
        {"orphaned journal",
         [](const fs::path& p) { fs::remove(p), WriteBytes(p.string() + "-wal", "junk"); }, true, 1,
         "was missing; it was restored from the backup "},
    };
    // Backup 2 holds Money 1, backup 1 holds 2, and the 3 was never backed up. A damaged store
    // therefore comes back with 2, or with 1 when the newest backup is damaged as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file = dir / c.name / "progress.db";
        {
            auto prefs = Open();
            prefs->SetInt("Money", 1);
            prefs->BackUp();
            prefs->SetInt("Money", 2);
            prefs->BackUp();
            // Saved as the block closes, with no backup after it, so a 3 read later would mean the
            // damaged file was used.
            prefs->SetInt("Money", 3);
        }
        c.damage(file);
        // Done after the last backup, since another would rotate this file to number 2.
        if (c.newestBackupDamaged) WriteBytes(store::BackupFile(file, 1), "not a database at all");
        log.Clear();
        auto prefs = Open();
        EXPECT_EQ(prefs->GetInt("Money"), c.money);
        EXPECT_TRUE(prefs->Healthy());
        // The one line covers both the loss and the restoring, and names the backup that was used.
        ASSERT_EQ(ErrorLines(log), 1u) << Errors(log);
        EXPECT_LOGGED(log, c.line + store::BackupFile(file, c.newestBackupDamaged ? 2 : 1).string());
    }
}

TEST_F(PrefsSafetyTest, WithoutAGoodBackupTheGameStartsAfresh) {
    SaveMoney();
    // Junk in each place a backup can have, so the search must go through them all and find none
    // usable.
    for (int n = 1; n <= store::kBackupCount; ++n) WriteBytes(store::BackupFile(file, n), "junk");
    WriteBytes(file, "junk");
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("Money"));
    ASSERT_EQ(ErrorLines(log), 1u) << Errors(log);
    EXPECT_LOGGED(log,
                  "and the game starts with an empty store (no backup could be used: progress-backup-1.db: ");
    // The same line goes on to the last backup, giving a reason for each file that was refused.
    EXPECT_LOGGED(log, "progress-backup-3.db: ");
}

}  // namespace
}  // namespace hf
