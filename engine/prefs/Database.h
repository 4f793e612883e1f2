#pragma once
// The open, writable store: its connection and the statements that write a frame's changes.
//
// The database runs in WAL mode with synchronous FULL: a commit that returned is on disk, and
// a crash mid-commit leaves the previous commit intact.
#include <filesystem>
#include <functional>

#include "engine/prefs/Sql.h"
#include "engine/prefs/StoreLayout.h"

namespace hf::store {

class Database {
public:
    // Takes a connection that passed the checks; prepares the statements. Throws SqlError.
    explicit Database(DatabaseHandle db);

    // Writes all `changes`, then whatever `alsoWrite` writes, in one transaction; on failure
    // nothing is written and it throws.
    void Write(const Changes& changes, const std::function<void(sqlite3*)>& alsoWrite = {});
    sqlite3* Connection() const { return db_.get(); }
    // Copies the store, as committed, into a new single file at `destination` with SQLite's
    // online backup. Throws SqlError.
    void CopyTo(const std::filesystem::path& destination);

private:
    void Rollback();

    // Declared first so that it is closed after every statement is finalized.
    DatabaseHandle db_;
    Statement begin_, commit_, rollback_, upsert_, erase_;
};

// Copies the database open on `source` into a new file at `destination` (replaced when there)
// and syncs it. Throws SqlError.
void CopyDatabase(sqlite3* source, const std::filesystem::path& destination);

}  // namespace hf::store
