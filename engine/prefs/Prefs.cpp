// The store on SQLite. One table holds every entry:
//
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)
//
//   key    the key as given, compared byte for byte (binary collation: keys are case-sensitive)
//   kind   0 for a 32-bit integer, 1 for a float
//   value  an INTEGER for kind 0, a REAL for kind 1 (a float widens to a double exactly; SQLite
//          keeps a NaN as NULL, so a NULL float reads back as NaN). The column has no declared
//          type, so SQLite keeps what is bound and never converts it.
//
// The kind is stored beside the value because reading an integer as a float (or the reverse)
// must give the caller's default, even for a float such as 3.0 that SQLite may store compactly.
// PRAGMA user_version is 1 for this layout. Rows of an unknown kind are left alone.
//
// The database runs in WAL mode with synchronous FULL: a commit that returned is on disk, and
// a crash mid-commit leaves the previous commit intact.
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"

namespace hf {
namespace fs = std::filesystem;

namespace {

constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kLayoutVersion = 1;
// A second copy of the game holding the write lock makes a commit wait at most this long; the
// changes then stay pending and the next frame tries again, so the frame never stalls for long.
constexpr int kBusyTimeoutMs = 100;

using Cache = std::map<std::string, Prefs::Entry, std::less<>>;
// A pending change per key: the new entry, or nullopt for a deleted key.
using Changes = std::map<std::string, std::optional<Prefs::Entry>, std::less<>>;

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
    SqlError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

// A file that is no database, or a damaged one: kept aside and replaced by a fresh store.
bool IsUnreadableFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

class Database {
public:
    // Opens (or creates) the file, checks it and reads every entry into `entries`.
    Database(const fs::path& file, Cache& entries) {
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);  // closed even when opening failed
        if (rc != SQLITE_OK) throw SqlError(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        sqlite3_extended_result_codes(db_.get(), 1);
        sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
        // SQLite deletes the -wal file when the last connection closes, even after a failed read.
        // Until the file is known good, closing leaves it alone: an unreadable file keeps it.
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));

        // The check comes first: switching the journal mode writes the header, and a damaged
        // file must be kept aside exactly as it was found.
        CheckIntegrity();
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
        Execute(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        if (QueryInt("PRAGMA user_version") == 0)
            Execute(("PRAGMA user_version=" + std::to_string(kLayoutVersion)).c_str());
        Load(entries);
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));

        begin_ = Prepare("BEGIN IMMEDIATE");
        commit_ = Prepare("COMMIT");
        rollback_ = Prepare("ROLLBACK");
        upsert_ = Prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
        erase_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    }

    // Writes all `changes` in one transaction; on failure nothing is written and it throws.
    void Write(const Changes& changes) {
        Run(begin_.get());
        try {
            for (const auto& [key, change] : changes) {
                if (!change) {
                    BindKey(erase_.get(), key);
                    Run(erase_.get());
                    continue;
                }
                sqlite3_stmt* s = upsert_.get();
                BindKey(s, key);
                if (const auto* i = std::get_if<int32_t>(&*change)) {
                    sqlite3_bind_int(s, 2, kKindInt);
                    sqlite3_bind_int(s, 3, *i);
                } else {
                    sqlite3_bind_int(s, 2, kKindFloat);
                    sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(*change)));
                }
                Run(s);
            }
            Run(commit_.get());
        } catch (const SqlError&) {
            // Some failures (a full disk) end the transaction on their own.
            if (!sqlite3_get_autocommit(db_.get())) {
                sqlite3_step(rollback_.get());
                sqlite3_reset(rollback_.get());
            }
            throw;
        }
    }

private:
    [[noreturn]] void Fail(int rc) { throw SqlError(rc, sqlite3_errmsg(db_.get())); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
        Statement statement(raw);
        if (rc != SQLITE_OK) Fail(rc);
        return statement;
    }

    // Steps `s` to its end, then makes it ready for the next use.
    void Run(sqlite3_stmt* s) {
        int rc;
        do rc = sqlite3_step(s);
        while (rc == SQLITE_ROW);
        if (rc != SQLITE_DONE) {
            SqlError error(rc, sqlite3_errmsg(db_.get()));
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            throw error;
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }

    void Execute(const char* sql) {
        const Statement s = Prepare(sql);
        Run(s.get());
    }

    int QueryInt(const char* sql) {
        const Statement s = Prepare(sql);
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) Fail(rc);
        return sqlite3_column_int(s.get(), 0);
    }

    static void BindKey(sqlite3_stmt* s, const std::string& key) {
        // The key outlives the step, so SQLite need not copy it.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }

    void CheckIntegrity() {
        const Statement s = Prepare("PRAGMA quick_check");
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) Fail(rc);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        std::string result = text ? text : "";
        if (result == "ok") return;
        // The first finding is enough for the log line: "*** in database main ***\nPage 2: ...".
        const std::string banner = "*** in database main ***\n";
        if (result.starts_with(banner)) result.erase(0, banner.size());
        result = result.substr(0, result.find('\n'));
        throw SqlError(SQLITE_CORRUPT, "database disk image is malformed: " + result);
    }

    void Load(Cache& entries) {
        const Statement s = Prepare("SELECT key, kind, value FROM prefs");
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
            std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s.get(), 0)));
            const int kind = sqlite3_column_int(s.get(), 1);
            if (kind == kKindInt) {
                const sqlite3_int64 v = sqlite3_column_int64(s.get(), 2);
                if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                    continue;
                entries.insert_or_assign(std::move(key), Prefs::Entry{static_cast<int32_t>(v)});
            } else if (kind == kKindFloat) {
                const float v = sqlite3_column_type(s.get(), 2) == SQLITE_NULL
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(s.get(), 2));
                entries.insert_or_assign(std::move(key), Prefs::Entry{v});
            }
        }
        if (rc != SQLITE_DONE) Fail(rc);
    }

    // Declared first so that it is closed after every statement is finalized.
    DatabaseHandle db_;
    Statement begin_, commit_, rollback_, upsert_, erase_;
};

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The files SQLite keeps beside the store; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// Renames `file` (and its companions) to "<file>.corrupt-<UTC timestamp>", never over an
// existing file. Returns the new path of `file`.
fs::path MoveAside(const fs::path& file, std::error_code& ec) {
    const std::string base = ".corrupt-" + UtcStamp();
    auto taken = [&](const fs::path& p) {
        std::error_code ignored;
        if (fs::exists(p, ignored)) return true;
        for (const char* suffix : kCompanionSuffixes)
            if (fs::exists(WithSuffix(p, suffix), ignored)) return true;
        return false;
    };
    fs::path aside = WithSuffix(file, base);
    for (int n = 2; taken(aside); ++n) aside = WithSuffix(file, base + "-" + std::to_string(n));

    fs::rename(file, aside, ec);
    if (ec) return {};
    // A companion left behind would be read into the fresh store, so each must move too.
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        std::error_code missing;
        if (!fs::exists(companion, missing)) continue;
        fs::rename(companion, WithSuffix(aside, suffix), ec);
        if (ec) return aside;
    }
    return aside;
}

// Opens the store at `file`, replacing an unreadable one. Returns null when no store can be
// opened: the values then live in memory for this run. Every failure is logged.
std::unique_ptr<Database> OpenDatabase(const fs::path& file, Log& log, Cache& entries) {
    const std::string memoryOnly = "; the game keeps its progress in memory only for this run";
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        log.Error("Saved progress at " + file.string() + " could not be created (" + ec.message() + ")" +
                  memoryOnly);
        return nullptr;
    }
    try {
        return std::make_unique<Database>(file, entries);
    } catch (const SqlError& e) {
        entries.clear();
        if (!IsUnreadableFile(e.code)) {
            log.Error("Saved progress at " + file.string() + " could not be opened (" + e.what() + ")" +
                      memoryOnly);
            return nullptr;
        }
        const fs::path aside = MoveAside(file, ec);
        if (ec) {
            log.Error("Saved progress at " + file.string() + " could not be read (" + e.what() +
                      ") nor moved aside" + (aside.empty() ? "" : " completely to " + aside.string()) + " (" +
                      ec.message() + ")" + memoryOnly);
            return nullptr;
        }
        log.Error("Saved progress at " + file.string() + " could not be read (" + e.what() +
                  "); it was kept as " + aside.string() + " and the game starts with an empty store");
    }
    try {
        return std::make_unique<Database>(file, entries);
    } catch (const SqlError& e) {
        entries.clear();
        log.Error("Saved progress at " + file.string() + " could not be created (" + e.what() + ")" +
                  memoryOnly);
        return nullptr;
    }
}

}  // namespace

struct Prefs::Impl {
    Impl(Log& log, fs::path file) : log(log), file(std::move(file)) {}

    void Set(std::string_view key, Entry entry) {
        cache.insert_or_assign(std::string(key), entry);
        pending.insert_or_assign(std::string(key), entry);
    }

    Log& log;
    fs::path file;
    Cache cache;
    Changes pending;
    std::unique_ptr<Database> db;  // null: the values live in memory only
    uint64_t commits = 0;
    std::set<std::string> reportedErrors;
};

Prefs::Prefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Prefs::~Prefs() {
    if (impl_) Commit();
}

std::unique_ptr<Prefs> Prefs::Open(const fs::path& file, Log& log) {
    auto impl = std::make_unique<Impl>(log, file);
    impl->db = OpenDatabase(file, log, impl->cache);
    return std::unique_ptr<Prefs>(new Prefs(std::move(impl)));
}

std::unique_ptr<Prefs> Prefs::InMemory(Log& log) {
    return std::unique_ptr<Prefs>(new Prefs(std::make_unique<Impl>(log, fs::path())));
}

const Prefs::Entry* Prefs::Find(std::string_view key) const {
    const auto it = impl_->cache.find(key);
    return it == impl_->cache.end() ? nullptr : &it->second;
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
    const Entry* e = Find(key);
    return e && std::holds_alternative<int32_t>(*e) ? std::get<int32_t>(*e) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* e = Find(key);
    return e && std::holds_alternative<float>(*e) ? std::get<float>(*e) : defaultValue;
}

bool Prefs::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    impl_->Set(key, Entry{value});
}

void Prefs::SetFloat(std::string_view key, float value) {
    impl_->Set(key, Entry{value});
}

void Prefs::DeleteKey(std::string_view key) {
    const auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return;  // neither stored nor pending
    impl_->cache.erase(it);
    impl_->pending.insert_or_assign(std::string(key), std::nullopt);
}

bool Prefs::Commit() {
    Impl& m = *impl_;
    if (m.pending.empty()) return true;
    if (m.db) {
        try {
            m.db->Write(m.pending);
        } catch (const SqlError& e) {
            const std::string text = "Saved progress at " + m.file.string() + " could not be written (" +
                                     e.what() + "); the changes are kept and written at the next save";
            if (m.reportedErrors.insert(text).second) m.log.Error(text);
            return false;
        }
    }
    m.pending.clear();
    ++m.commits;
    return true;
}

size_t Prefs::PendingChanges() const {
    return impl_->pending.size();
}
uint64_t Prefs::TransactionsCommitted() const {
    return impl_->commits;
}
const fs::path& Prefs::File() const {
    return impl_->file;
}

}  // namespace hf
