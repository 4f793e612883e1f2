#include "engine/prefs/Sql.h"

#include <array>
#include <cerrno>
#include <utility>

namespace hf::store {
namespace {

// A second copy of the game holding the write lock makes a commit wait at most this long; the
// changes then stay pending and the next frame tries again, so the frame never stalls for long.
constexpr int kBusyTimeoutMs = 100;

// A path as a "file:" address: the characters that would end or change it are escaped.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri;
}

}  // namespace

bool IsDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string PlainReason(const SqlError& e) {
    // SQLite reports a full disk met while growing its lock file as a plain I/O error.
    if (e.systemError == ENOSPC) return "the disk is full";
    if (e.systemError == EROFS) return "the disk is read-only";
    const int code = e.code;
    static constexpr std::array<std::pair<int, const char*>, 8> kReasons{{
        {SQLITE_BUSY, "another program is using it"},
        {SQLITE_LOCKED, "another program is using it"},
        {SQLITE_FULL, "the disk is full"},
        {SQLITE_READONLY, "the file or its folder is read-only"},
        {SQLITE_CANTOPEN, "its folder or a file beside it cannot be written"},
        {SQLITE_PERM, "permission denied"},
        {SQLITE_IOERR, "the disk reported an error"},
        {SQLITE_NOMEM, "out of memory"},
    }};
    for (const auto& [c, text] : kReasons)
        if ((code & 0xff) == c) return text;
    return "it cannot be used";
}

DatabaseHandle OpenFile(const std::filesystem::path& file, OpenMode mode) {
    int flags = SQLITE_OPEN_URI;
    std::string uri = FileUri(file);
    switch (mode) {
        case OpenMode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case OpenMode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case OpenMode::Immutable:
            flags |= SQLITE_OPEN_READONLY;
            uri += "?immutable=1";
            break;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, flags, nullptr);
    DatabaseHandle db(raw);  // closed even when opening failed
    if (rc != SQLITE_OK)
        throw SqlError(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc),
                       raw ? sqlite3_system_errno(raw) : 0);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    AllowCheckpointOnClose(raw, false);
    return db;
}

void AllowCheckpointOnClose(sqlite3* db, bool allow) {
    // SQLite deletes the -wal file when the last connection closes, even after a failed read:
    // a damaged file must keep its journal beside it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, allow ? 0 : 1, static_cast<int*>(nullptr));
}

void Fail(sqlite3* db, int rc) {
    throw SqlError(rc, sqlite3_errmsg(db), sqlite3_system_errno(db));
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) Fail(db, rc);
    return statement;
}

void Run(sqlite3* db, sqlite3_stmt* s) {
    int rc;
    do rc = sqlite3_step(s);
    while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) {
        SqlError error(rc, sqlite3_errmsg(db), sqlite3_system_errno(db));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        throw error;
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

void Execute(sqlite3* db, const char* sql) {
    const Statement s = Prepare(db, sql);
    Run(db, s.get());
}

int64_t QueryInt(sqlite3* db, const char* sql) {
    const Statement s = Prepare(db, sql);
    const int rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) Fail(db, rc);
    return sqlite3_column_int64(s.get(), 0);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

void CheckIntegrity(sqlite3* db, const char* pragma) {
    const Statement s = Prepare(db, pragma);
    const int rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) Fail(db, rc);
    std::string result = ColumnText(s.get(), 0);
    if (result == "ok") return;
    // The first finding is enough for the log line: "*** in database main ***\nPage 2: ...".
    const std::string banner = "*** in database main ***\n";
    if (result.starts_with(banner)) result.erase(0, banner.size());
    result = result.substr(0, result.find('\n'));
    throw SqlError(SQLITE_CORRUPT, "database disk image is malformed: " + result);
}

}  // namespace hf::store
