/*
 * Runs the preference store against a real SQLite file in the fixture's folder and reads the
 * outcome back through the public calls. Writes gather as pending changes until Commit() puts them
 * in one transaction, and the destructor commits what is left, so a test ends one store's scope or
 * resets it before it trusts what a second Open() sees. Tests of failure damage the file, lock it
 * or block its folder, then count the error lines in the log the fixture shares with the store.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "engine/core/Log.h"

namespace hf {
namespace {

TEST_F(PrefsTest, EntriesSurviveReopening) {
    const std::vector<std::pair<std::string, Prefs::Entry>> entries = {
        {"Money", std::numeric_limits<int32_t>::max()},
        {"money", std::numeric_limits<int32_t>::min()},  // keys are case-sensitive
        {"Fx", 0.1f},
        {"targetExp", 3.0f},  // a whole float stays a float
        {"showExp", -std::numeric_limits<float>::infinity()},
        {"it's a \"key\"; DROP TABLE prefs", 7},  // keys are data, never SQL
        {"", 1},
    };
    {
        auto prefs = Open();
        for (const auto& [key, entry] : entries) {
            if (const auto* i = std::get_if<int32_t>(&entry))
                prefs->SetInt(key, *i);
            else
                prefs->SetFloat(key, std::get<float>(entry));
        }
        // NaN is unequal to itself, so it would fail the comparison of the entries below; it is
        // written apart and checked with isnan.
        prefs->SetFloat("currentExp", std::numeric_limits<float>::quiet_NaN());
        // Set and deleted before any commit, so the key must leave nothing behind in the file.
        prefs->SetInt("Gone", 5);
        prefs->DeleteKey("Gone");
        ASSERT_TRUE(prefs->Commit());
    }
    {
        auto prefs = Open();
        for (const auto& [key, entry] : entries) {
            SCOPED_TRACE(key);
            ASSERT_NE(prefs->Find(key), nullptr);
            // The variant compares the kind before the value, so 3.0f coming back as the integer 3
            // would fail here.
            EXPECT_EQ(*prefs->Find(key), entry);
        }
        EXPECT_TRUE(std::isnan(prefs->GetFloat("currentExp")));
        EXPECT_FALSE(prefs->HasKey("Gone"));
        prefs->DeleteKey("Money");  // committed by the destructor
    }
    EXPECT_FALSE(Open()->HasKey("Money"));
    EXPECT_EQ(ErrorLines(log), 0u);
}

TEST_F(PrefsTest, MissingKeysAndOtherKindsGiveTheDefault) {
    {
        auto prefs = Open();
        prefs->SetInt("Level", 5);
        prefs->SetFloat("Music", 0.5f);
        prefs->SetInt("Fx", 1);
        prefs->SetFloat("Fx", 2.0f);  // the last kind written wins
    }
    struct Case {
        const char* key;
        int32_t asInt;       // GetInt(key, 42)
        float asFloat;       // GetFloat(key, 9.5f)
        float asPlainFloat;  // GetFloat(key)
    };
    // Reading a key as the other kind gives the caller's default, not a conversion: "Fx" ends as
    // the float 2.0, so GetInt gives 42 although an integer 1 was written first. "level" differs
    // from "Level" in case and counts as absent.
    const Case cases[] = {
        {"Absent", 42, 9.5f, 0.0f}, {"Level", 5, 9.5f, 0.0f}, {"level", 42, 9.5f, 0.0f},
        {"Music", 42, 0.5f, 0.5f},  {"Fx", 42, 2.0f, 2.0f},
    };
    auto prefs = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs->GetInt(c.key, 42), c.asInt);
        EXPECT_EQ(prefs->GetFloat(c.key, 9.5f), c.asFloat);
        EXPECT_EQ(prefs->GetFloat(c.key), c.asPlainFloat);
    }
}

TEST_F(PrefsTest, WritesOfOneFrameCommitInOneTransaction) {
    auto prefs = Open();
    EXPECT_TRUE(prefs->Commit());
    EXPECT_EQ(prefs->TransactionsCommitted(), 0u);  // nothing pending: no transaction

    prefs->SetInt("Money", 1);
    prefs->SetInt("Money", 2);
    prefs->SetInt("Money", 3);
    prefs->SetFloat("Fx", 0.25f);
    prefs->SetInt("Level", 4);
    // Five writes touch three keys, and a key counts once however often it is set; for "Money" the
    // 3 written last is what the commit stores.
    EXPECT_EQ(prefs->PendingChanges(), 3u);
    EXPECT_FALSE(Open()->HasKey("Money"));  // nothing reaches the file before the commit

    ASSERT_TRUE(prefs->Commit());
    EXPECT_EQ(prefs->TransactionsCommitted(), 1u);
    EXPECT_EQ(prefs->PendingChanges(), 0u);
    {
        auto other = Open();
        EXPECT_EQ(other->GetInt("Money"), 3);
        EXPECT_EQ(other->GetFloat("Fx"), 0.25f);
        EXPECT_EQ(other->GetInt("Level"), 4);
    }

    prefs->SetInt("Money", 9);
    prefs.reset();  // the destructor commits what is pending
    EXPECT_EQ(Open()->GetInt("Money"), 9);
}

TEST_F(PrefsTest, ValuesTheFileHoldsAreNotWrittenAgain) {
    auto prefs = Open();
    prefs->SetInt("Money", 5);
    prefs->SetFloat("showExp", 0.0f);
    ASSERT_TRUE(prefs->Commit());
    prefs->SetInt("Money", 5);
    prefs->SetFloat("showExp", 0.0f);
    EXPECT_EQ(prefs->PendingChanges(), 0u);  // an unchanged save costs no transaction
    prefs->SetFloat("showExp", -0.0f);       // equal, but not the same bits
    prefs->SetInt("Money", 6);
    // The comparison with the file is made on the first change: once 6 is pending, setting 5 again
    // does not take "Money" off the list. With "showExp" that makes two pending changes.
    prefs->SetInt("Money", 5);  // back to what the file holds, after a change in the same frame
    EXPECT_EQ(prefs->PendingChanges(), 2u);
    ASSERT_TRUE(prefs->Commit());
    EXPECT_EQ(prefs->TransactionsCommitted(), 2u);
    prefs.reset();
    auto again = Open();
    EXPECT_EQ(again->GetInt("Money"), 5);
    // 0.0 and -0.0 compare equal, so the sign bit is what proves the second write arrived.
    EXPECT_TRUE(std::signbit(again->GetFloat("showExp")));
}

TEST_F(PrefsTest, FailedCommitKeepsTheChangesAndReportsOnce) {
    auto prefs = Open();
    prefs->SetInt("Money", 1);
    ASSERT_TRUE(prefs->Commit());

    // Another connection holds the write lock, as a second copy of the game would.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &raw), SQLITE_OK);
    // Closes the connection also when an ASSERT leaves the test early. It is declared after prefs
    // and so destroyed first, which drops the lock before the store's destructor commits.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> locker(raw, sqlite3_close);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nobody yet.
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    prefs->SetInt("Money", 2);
    EXPECT_FALSE(prefs->Commit());
    EXPECT_FALSE(prefs->Commit());
    // Two failed attempts leave the one change pending, count no transaction beyond the first and
    // log a single line, so a retry in every frame does not flood the log.
    EXPECT_EQ(prefs->PendingChanges(), 1u);
    EXPECT_EQ(prefs->TransactionsCommitted(), 1u);
    EXPECT_EQ(ErrorLines(log), 1u);
    EXPECT_LOGGED(log, file.string());

    ASSERT_EQ(sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    // The change is not set again: the commit writes the 2 that was kept through both failures.
    EXPECT_TRUE(prefs->Commit());
    EXPECT_EQ(prefs->PendingChanges(), 0u);
    prefs.reset();
    EXPECT_EQ(Open()->GetInt("Money"), 2);
}

// A store whose pages past the first (the schema) are overwritten: SQLite opens it, the check fails.
std::string DamagedStore(const fs::path& file, Log& log) {
    {
        auto prefs = Prefs::Open(file, log);
        // Enough keys to spread over several pages; the destructor commits them when the block
        // ends, before the bytes are read.
        for (int i = 0; i < 400; ++i) prefs->SetInt("Key" + std::to_string(i), i);
    }
    std::string bytes = ReadBytes(file);
    // The SQLite header holds the page size at offset 16, high byte first: 0x10 0x00 gives 4096.
    // The casts keep a byte above 127 from turning negative.
    const size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // A fixed pattern, the same on each run: offset 4096 gets 151552 % 251 = 199.
    for (size_t i = pageSize; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37 % 251);
    return bytes;
}

std::string RandomBytes(const fs::path&, Log&) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

std::string TextFile(const fs::path&, Log&) {
    return "Money=500\nLevel=3\n";
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string (*make)(const fs::path&, Log&);
    };
    for (const Case& c :
         {Case{"text", TextFile}, Case{"random bytes", RandomBytes}, Case{"damaged pages", DamagedStore}}) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, so the search below finds just the file this case set
        // aside.
        file = dir / c.name / "progress.db";
        fs::create_directories(file.parent_path());
        const std::string bytes = c.make(file, log);
        WriteBytes(file, bytes);
        const std::string journal = "the old file's journal";
        WriteBytes(file.string() + "-wal", journal);
        // Building the damaged store uses the same log, so it is emptied before error lines are
        // counted.
        log.Clear();

        auto prefs = Open();
        // "Key1" was in the damaged store and "Money" in the text file; neither may be salvaged
        // into the new store.
        EXPECT_FALSE(prefs->HasKey("Key1"));
        EXPECT_FALSE(prefs->HasKey("Money"));

        std::vector<fs::path> aside;
        for (const auto& f : fs::directory_iterator(file.parent_path())) {
            const std::string name = f.path().filename().string();
            // The journal files carry the same prefix, so they are skipped to leave the database
            // file alone in the list.
            if (name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                aside.push_back(f.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes);
        EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), journal);  // it belongs to the old file
        ASSERT_EQ(ErrorLines(log), 1u);
        EXPECT_LOGGED(log, "Saved progress at " + file.string() + " could not be read (");
        EXPECT_LOGGED(log,
                      "); it was kept as " + aside[0].string() + " and the game starts with an empty store");

        // The fresh store at the original path works.
        prefs->SetInt("Money", 5);
        ASSERT_TRUE(prefs->Commit());
        prefs.reset();
        EXPECT_EQ(Open()->GetInt("Money"), 5);
        EXPECT_EQ(ErrorLines(log), 1u);
    }
}

TEST_F(PrefsTest, StoreThatCannotBeCreatedWorksInMemory) {
    WriteBytes(dir / "save", "a file where the folder should be");
    auto prefs = Open();
    EXPECT_EQ(ErrorLines(log), 1u);
    EXPECT_LOGGED(log, file.string());

    prefs->SetInt("Money", 5);
    // A store without a file still reports success, so its callers need no special case.
    EXPECT_TRUE(prefs->Commit());
    EXPECT_EQ(prefs->GetInt("Money"), 5);
    EXPECT_EQ(ReadBytes(dir / "save"), "a file where the folder should be");
}

}  // namespace
}  // namespace hf
