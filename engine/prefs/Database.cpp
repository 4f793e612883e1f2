#include "engine/prefs/Database.h"

#include "engine/prefs/StoreFiles.h"

namespace hf::store {

Database::Database(DatabaseHandle db) : db_(std::move(db)) {
    begin_ = Prepare(db_.get(), "BEGIN IMMEDIATE");
    commit_ = Prepare(db_.get(), "COMMIT");
    rollback_ = Prepare(db_.get(), "ROLLBACK");
    // An update in place: the row keeps its place, so a save touches as few pages as it can.
    upsert_ = Prepare(db_.get(),
                      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    erase_ = Prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1");
    AllowCheckpointOnClose(db_.get(), true);
}

void Database::Write(const Changes& changes, const std::function<void(sqlite3*)>& alsoWrite) {
    sqlite3* db = db_.get();
    // The key outlives the step, so SQLite need not copy it.
    auto bindKey = [](sqlite3_stmt* s, const std::string& key) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    };
    Run(db, begin_.get());
    try {
        for (const auto& [key, change] : changes) {
            if (!change) {
                bindKey(erase_.get(), key);
                Run(db, erase_.get());
                continue;
            }
            sqlite3_stmt* s = upsert_.get();
            bindKey(s, key);
            if (const auto* i = std::get_if<int32_t>(&*change)) {
                sqlite3_bind_int(s, 2, kKindInt);
                sqlite3_bind_int(s, 3, *i);
            } else {
                sqlite3_bind_int(s, 2, kKindFloat);
                sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(*change)));
            }
            Run(db, s);
        }
        if (alsoWrite) alsoWrite(db);
        Run(db, commit_.get());
    } catch (const SqlError&) {
        Rollback();
        throw;
    }
}

void Database::Rollback() {
    // Some failures (a full disk) end the transaction on their own.
    if (sqlite3_get_autocommit(db_.get())) return;
    sqlite3_step(rollback_.get());
    sqlite3_reset(rollback_.get());
}

void Database::CopyTo(const std::filesystem::path& destination) {
    CopyDatabase(db_.get(), destination);
}

void CopyDatabase(sqlite3* source, const std::filesystem::path& destination) {
    RemoveWithCompanions(destination);  // an unfinished copy from an earlier run
    DatabaseHandle target = OpenFile(destination, OpenMode::ReadWrite);
    AllowCheckpointOnClose(target.get(), true);
    // A single file with its own rollback journal: a player can copy it by hand.
    Execute(target.get(), "PRAGMA journal_mode=DELETE");
    Execute(target.get(), "PRAGMA synchronous=FULL");
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source, "main");
    if (!backup) Fail(target.get(), sqlite3_errcode(target.get()));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) throw SqlError(stepped, sqlite3_errstr(stepped));
    if (finished != SQLITE_OK) Fail(target.get(), finished);
    // The copy took the source's header, which names the write-ahead log: back to one file.
    Execute(target.get(), "PRAGMA journal_mode=DELETE");
}

}  // namespace hf::store
