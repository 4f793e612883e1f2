#pragma once
// Small pieces over SQLite's C interface shared by the store's parts: handles that close
// themselves, a failure as an exception, and statements run to their end.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace hf::store {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// A failed SQLite call: the result code and SQLite's message.
class SqlError : public std::runtime_error {
public:
    SqlError(int code, const std::string& message, int systemError = 0)
        : std::runtime_error(message), code(code), systemError(systemError) {}
    int code;
    int systemError;  // the system's errno behind an I/O failure, or 0
};

// The file is no database, or a damaged one: it is kept aside, never written.
bool IsDamaged(int code);
// What a failure means for the player, in a few words ("the disk is full").
std::string PlainReason(const SqlError& e);

enum class OpenMode {
    ReadWrite,  // created when missing
    ReadOnly,   // never written
    Immutable,  // read-only, without the lock and journal files (a folder that cannot be written)
};
// Opens `file` with extended result codes and the store's busy time-out. Throws SqlError.
DatabaseHandle OpenFile(const std::filesystem::path& file, OpenMode mode);
// Whether closing may checkpoint (and so delete the -wal file). Off until a file is known good.
void AllowCheckpointOnClose(sqlite3* db, bool allow);

[[noreturn]] void Fail(sqlite3* db, int rc);
Statement Prepare(sqlite3* db, const char* sql);
// Steps `s` to its end, then makes it ready for the next use. Throws SqlError.
void Run(sqlite3* db, sqlite3_stmt* s);
void Execute(sqlite3* db, const char* sql);
int64_t QueryInt(sqlite3* db, const char* sql);
// The text of a column, empty for NULL.
std::string ColumnText(sqlite3_stmt* s, int column);
// "PRAGMA quick_check" or "PRAGMA integrity_check": throws SqlError(SQLITE_CORRUPT) naming
// the first finding unless the result is "ok".
void CheckIntegrity(sqlite3* db, const char* pragma);

}  // namespace hf::store
