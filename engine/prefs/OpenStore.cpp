/*
 * Turns a path into an OpenedStore by trying the best case first and falling back on the verdict
 * of each try. Opening::Run restores a missing file and calls TryWritable; Damaged then leads to
 * ReplaceDamaged, which moves the file aside and tries again, and NotWritable leads to
 * TryReadOnly. An SqlError ends in the functions that make the tries, which turn it into a verdict
 * with a reason for the player and a detail for the log. The checks on a file come before the
 * first write to it, and that order has to stay.
 */
#include "engine/prefs/OpenStore.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/StoreFiles.h"

namespace hf::store {
namespace fs = std::filesystem;
namespace {

// The verdict picks the fallback: Damaged lets the file be moved aside and replaced, NotWritable
// leaves it in place to be read.
enum class Verdict { Opened, Damaged, NotWritable };

// The result of one try. A read-only try that succeeds is Opened too but leaves `db` null, which
// is how the caller learns that nothing can be saved.
struct Attempt {
    Verdict verdict = Verdict::Opened;
    std::string reason;  // in a few words, for the player
    std::string detail;  // with SQLite's message, for the log
    std::unique_ptr<Database> db;
    Cache entries;
    std::vector<std::string> notes;  // keys read as their default, a rebuilt table

    static Attempt Failed(Verdict v, std::string reason, std::string detail) {
        Attempt a;
        a.verdict = v;
        a.reason = std::move(reason);
        a.detail = std::move(detail);
        return a;
    }
    // An error that IsDamaged does not recognise counts as NotWritable, so the file is not moved
    // aside because of it.
    static Attempt From(const SqlError& e) {
        if (IsDamaged(e.code)) return Failed(Verdict::Damaged, e.what(), e.what());
        return Failed(Verdict::NotWritable, PlainReason(e), PlainReason(e) + " (" + e.what() + ")");
    }
};

std::string NewerReason(int64_t version) {
    return "it was saved by a newer version of the game (layout " + std::to_string(version) + ")";
}

// The writes every start makes: WAL with full sync, the table, the layout's version. Taking the
// write lock and writing shows at once whether saving works at all.
void PrepareForWriting(sqlite3* db) {
    {
        const Statement mode = Prepare(db, "PRAGMA journal_mode=WAL");
        const int rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) Fail(db, rc);
        // SQLite answers a refused switch with the mode still in use, for example "delete", and
        // not with an error, so the text has to be compared.
        if (ColumnText(mode.get(), 0) != "wal")
            throw SqlError(SQLITE_CANTOPEN, "the write-ahead log cannot be made");
    }
    // Set before BEGIN, because SQLite does not change this setting inside a transaction.
    Execute(db, "PRAGMA synchronous=FULL");
    Execute(db, "BEGIN IMMEDIATE");
    try {
        Execute(db, kCreateTable);
        Execute(db, ("PRAGMA user_version=" + std::to_string(kLayoutVersion)).c_str());
        Execute(db, "COMMIT");
    } catch (const SqlError&) {
        // Autocommit is on again when SQLite has already ended the transaction, and a ROLLBACK
        // would then fail. Its own result is ignored so that the first error is the one thrown on.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// `emptyIsLost`: backups exist, so a store without a table has lost its progress.
Attempt TryWritable(const fs::path& file, bool emptyIsLost) {
    Attempt a;
    try {
        DatabaseHandle db = OpenFile(file, OpenMode::ReadWrite);
        // SQLite may open a write-protected file read-only although writing was asked for, so a
        // successful open proves nothing yet.
        if (sqlite3_db_readonly(db.get(), "main") == 1)
            return Attempt::Failed(Verdict::NotWritable, "the file is read-only", "the file is read-only");
        // The checks come first: switching the journal mode writes the header, and a damaged
        // file must be kept aside exactly as it was found.
        CheckIntegrity(db.get(), "PRAGMA quick_check");
        Layout layout = InspectLayout(db.get());
        if (!layout.foreign.empty()) return Attempt::Failed(Verdict::Damaged, layout.foreign, layout.foreign);
        if (layout.empty && emptyIsLost)
            return Attempt::Failed(Verdict::Damaged, "it holds no saved progress",
                                   "it holds no saved progress");
        // Has to come before PrepareForWriting, which would stamp a newer file with this game's
        // lower layout version.
        if (layout.Newer())
            return Attempt::Failed(Verdict::NotWritable, NewerReason(layout.version),
                                   NewerReason(layout.version));
        PrepareForWriting(db.get());
        if (layout.hasTable && !layout.keyIsPrimary) {
            const int64_t dropped = RestorePrimaryKey(db.get());
            a.notes.push_back(
                "its table had lost the primary key of its keys; it was rebuilt, keeping the newest of " +
                std::to_string(dropped + 1) + " rows for repeated keys");
            if (dropped == 0)
                a.notes.back() = "its table had lost the primary key of its keys; it was rebuilt";
        }
        // The layout was inspected before the table was created or rebuilt; LoadEntries has to see
        // it as it is now.
        layout.hasTable = layout.keyIsPrimary = true;
        LoadEntries(db.get(), layout, a.entries, a.notes);
        // The connection is handed over last: until then a failure closes it on the way out, and
        // the caller gets no half-ready store.
        a.db = std::make_unique<Database>(std::move(db));
    } catch (const SqlError& e) {
        return Attempt::From(e);
    }
    return a;
}

Attempt TryReadOnly(const fs::path& file) {
    // Each pass either returns or sets this in the catch, so its default verdict, Opened, does not
    // reach the caller.
    Attempt failed;
    // A folder that cannot be written has no room for the lock files: the file is then read
    // as it is. Not under a lock, though: another program may be writing it.
    for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
        try {
            DatabaseHandle db = OpenFile(file, mode);
            CheckIntegrity(db.get(), "PRAGMA quick_check");
            // Unlike TryWritable, this does not refuse a newer layout: such a store is read here
            // after writing was ruled out.
            const Layout layout = InspectLayout(db.get());
            if (!layout.foreign.empty())
                return Attempt::Failed(Verdict::Damaged, layout.foreign, layout.foreign);
            Attempt a;
            LoadEntries(db.get(), layout, a.entries, a.notes);
            return a;
        } catch (const SqlError& e) {
            failed = Attempt::From(e);
            // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517,
            // and 517 & 0xff gives 5, SQLITE_BUSY.
            if (failed.verdict == Verdict::Damaged || (e.code & 0xff) == SQLITE_BUSY) break;
        }
    }
    return failed;
}

// The newest backup that opens and passes the full check, copied into place through an
// unfinished file, so a crash never leaves half a store. Empty when none could be used.
fs::path RestoreNewestBackup(const fs::path& file, std::string& rejected) {
    for (int n = 1; n <= kBackupCount; ++n) {
        fs::path backup = BackupFile(file, n);  // returned: moved, not copied
        std::error_code ec;
        if (!fs::exists(backup, ec)) continue;
        try {
            const DatabaseHandle source = OpenFile(backup, OpenMode::ReadOnly);
            CheckIntegrity(source.get(), "PRAGMA integrity_check");
            const Layout layout = InspectLayout(source.get());
            // Thrown to land in the catch below, so an unsuitable backup is noted in `rejected`
            // like an unreadable one and the loop goes on to the next.
            if (!layout.hasTable || layout.Newer())
                throw SqlError(SQLITE_NOTADB,
                               layout.Newer() ? NewerReason(layout.version) : "it holds no saved progress");
            const fs::path unfinished = UnfinishedFile(file);
            CopyDatabase(source.get(), unfinished);
            fs::rename(unfinished, file, ec);
            if (ec) throw SqlError(SQLITE_CANTOPEN, ec.message());
            // Syncing the folder makes the rename itself last through a power cut. A bare file
            // name has an empty parent path, which stands for the current folder.
            SyncFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
            return backup;
        } catch (const SqlError& e) {
            rejected += (rejected.empty() ? "" : "; ") + backup.filename().string() + ": " + e.what();
        }
    }
    return {};
}

// Serves a single OpenStore call; it holds the path and the log by reference, so both must outlive
// it.
class Opening {
public:
    Opening(const fs::path& file, Log& log)
        : file_(file), log_(log), label_("Saved progress at " + file.string()) {}

    OpenedStore Run() {
        std::error_code ec;
        if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
        if (ec)
            return MemoryOnly(" could not be created (" + ec.message() + ")" + kMemoryOnly,
                              "its folder cannot be made");
        const bool missing = !fs::exists(file_, ec);
        if (missing) {
            // SQLite looks for a log or journal named after the database, so leftovers must be
            // gone before a file takes this name again.
            MoveOrphanedCompanionsAside(file_);
            if (AnyBackupExists(file_)) RestoreMissing();
        }
        // `missing` keeps its value from before the restore. If the file was missing and no backup
        // could be used, a new empty store is accepted here; an existing file without a table
        // counts as lost while backups exist.
        Attempt a = TryWritable(file_, !missing && AnyBackupExists(file_));
        // The second try replaces the first, so the checks below judge the new file: it may still
        // be NotWritable and is then only read.
        if (a.verdict == Verdict::Damaged) a = ReplaceDamaged(a.detail);
        if (a.verdict == Verdict::NotWritable) return ReadWithoutWriting(a);
        if (a.verdict == Verdict::Damaged) {
            OpenedStore s;  // ReplaceDamaged has said why
            s.cannotSave = a.reason;
            return s;
        }
        return Finish(std::move(a), "");
    }

private:
    void RestoreMissing() {
        std::string rejected;
        const fs::path backup = RestoreNewestBackup(file_, rejected);
        if (!backup.empty())
            log_.Error(label_ + " was missing; it was restored from the backup " + backup.string());
        else
            log_.Error(label_ + " was missing and no backup could be used (" + rejected +
                       "); the game starts with an empty store");
    }

    // Moves the file aside, puts the newest usable backup in its place and tries again. If the
    // move fails, nothing is restored, as that would overwrite the only copy of the damaged file;
    // the Damaged verdict then makes Run play from memory.
    Attempt ReplaceDamaged(const std::string& why) {
        std::error_code ec;
        const fs::path aside = MoveAside(file_, ec);
        if (ec) {
            log_.Error(label_ + " could not be read (" + why + ") nor moved aside" +
                       (aside.empty() ? "" : " completely to " + aside.string()) + " (" + ec.message() + ")" +
                       kMemoryOnly);
            return Attempt::Failed(Verdict::Damaged, "it is damaged", why);
        }
        std::string rejected;
        const fs::path backup = RestoreNewestBackup(file_, rejected);
        // Passing false lets an empty store through: the backups have just been tried, and
        // refusing it would leave the game unable to save.
        Attempt again = TryWritable(file_, false);
        std::string line = label_ + " could not be read (" + why + "); it was kept as " + aside.string();
        if (!backup.empty())
            line += " and restored from the backup " + backup.string();
        else
            line += " and the game starts with an empty store" +
                    (rejected.empty() ? std::string() : " (no backup could be used: " + rejected + ")");
        log_.Error(line);
        if (again.verdict == Verdict::Damaged) {
            log_.Error(label_ + " could not be created (" + again.detail + ")" + kMemoryOnly);
        }
        return again;
    }

    // The entries come from the read-only try, but the reason given to the player comes from the
    // failed writing, since that is what stops saving.
    OpenedStore ReadWithoutWriting(const Attempt& writing) {
        Attempt reading = TryReadOnly(file_);
        if (reading.verdict == Verdict::Opened) {
            log_.Error(label_ + " is opened read-only: " + writing.detail +
                       "; progress made in this run cannot be saved");
            return Finish(std::move(reading), writing.reason);
        }
        // Neither readable nor writable: the file stays exactly as it is.
        return MemoryOnly(" could not be read (" + reading.detail + ") nor written (" + writing.detail +
                              "); the game plays without saving this run and leaves the file as it is",
                          writing.reason);
    }

    // `what` is appended directly to the label, so it brings its own leading space. The result has
    // no connection and no entries.
    OpenedStore MemoryOnly(const std::string& what, const std::string& reason) {
        log_.Error(label_ + what);
        OpenedStore s;
        s.cannotSave = reason;
        return s;
    }

    // Logs the notes gathered while loading, then passes on the connection, which is null after a
    // read-only try; `cannotSave` is empty only for a writable store.
    OpenedStore Finish(Attempt a, const std::string& cannotSave) {
        for (const std::string& note : a.notes) log_.Error(label_ + ": " + note);
        OpenedStore s;
        s.db = std::move(a.db);
        s.entries = std::move(a.entries);
        s.cannotSave = cannotSave;
        return s;
    }

    static constexpr const char* kMemoryOnly = "; the game keeps its progress in memory only for this run";
    const fs::path& file_;
    Log& log_;
    const std::string label_;
};

}  // namespace

OpenedStore OpenStore(const fs::path& file, Log& log) {
    return Opening(file, log).Run();
}

}  // namespace hf::store
