/*
 * Examines the table of saved keys, rebuilds it when its primary key is missing, and reads its
 * rows into the cache. InspectLayout comes first, because LoadEntries relies on the Layout it
 * fills to decide whether there is a table and in which order to read it. A single unreadable row
 * becomes a warning and is left out, while a failing SQLite call throws SqlError and ends the
 * whole operation.
 */
#include "engine/prefs/StoreLayout.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/prefs/Sql.h"

namespace hf::store {
namespace {

// What a value that does not fit its kind holds, for the warning.
std::string Describe(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER:
            return "the whole number " + std::to_string(sqlite3_column_int64(s, column));
        case SQLITE_FLOAT: {
            // to_string gives six decimals: "2.500000" is cut to "2.5", and "3.000000" to "3." and
            // then, without its point, to "3".
            std::string text = std::to_string(sqlite3_column_double(s, column));
            while (text.size() > 1 && text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
            return "the number " + text;
        }
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "bytes";
        default:
            return "nothing (NULL)";
    }
}

// The entry a row holds, or nullopt with `problem` set.
std::optional<Entry> ReadRow(sqlite3_stmt* s, std::string& problem) {
    // Columns follow the SELECT in LoadEntries: 0 is the key, 1 the kind, 2 the value.
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
        problem = "has no kind";
        return std::nullopt;
    }
    const int64_t kind = sqlite3_column_int64(s, 1);
    const int type = sqlite3_column_type(s, 2);
    if (kind == kKindInt) {
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        // SQLite integers have 64 bits, so 2147483648 is refused here instead of wrapping to a
        // negative number. The type is tested as well, because sqlite3_column_int64 would turn
        // text into some number without complaint.
        if (type == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
            v <= std::numeric_limits<int32_t>::max())
            return Entry{static_cast<int32_t>(v)};
        problem = "holds " + Describe(s, 2) + ", not a 32-bit whole number";
        return std::nullopt;
    }
    if (kind == kKindFloat) {
        // SQLite stores a NaN as NULL, so a NULL of this kind is a value and not a missing one.
        if (type == SQLITE_NULL) return Entry{std::numeric_limits<float>::quiet_NaN()};
        // A whole number is accepted too: a stored 3 reads as 3.0.
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
            return Entry{static_cast<float>(sqlite3_column_double(s, 2))};
        problem = "holds " + Describe(s, 2) + ", not a number";
        return std::nullopt;
    }
    problem = "has the unknown kind " + std::to_string(kind);
    return std::nullopt;
}

}  // namespace

Layout InspectLayout(sqlite3* db) {
    Layout layout;
    layout.version = QueryInt(db, "PRAGMA user_version");
    layout.empty = QueryInt(db, "SELECT count(*) FROM sqlite_schema") == 0;
    const Statement s = Prepare(db, "SELECT name, pk FROM pragma_table_info('prefs')");
    std::set<std::string> columns;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const std::string name = ColumnText(s.get(), 0);
        columns.insert(name);
        // `pk` is the column's place in the primary key, counted from 1, and 0 for a column
        // outside it.
        if (name == "key" && sqlite3_column_int(s.get(), 1) == 1) layout.keyIsPrimary = true;
    }
    if (rc != SQLITE_DONE) Fail(db, rc);
    if (columns.empty()) {
        if (!layout.empty) layout.foreign = "it holds no table of saved progress";
        return layout;
    }
    for (const char* c : {"key", "kind", "value"})
        if (!columns.contains(c)) layout.foreign = std::string("its table has no column '") + c + "'";
    layout.hasTable = layout.foreign.empty();
    // Another column beside the key in the primary key still lets a key repeat.
    if (layout.keyIsPrimary &&
        QueryInt(db, "SELECT count(*) FROM pragma_table_info('prefs') WHERE pk > 0") != 1)
        layout.keyIsPrimary = false;
    return layout;
}

// Copies the rows into a table with the right key and swaps it in, all in one transaction. Returns
// how many rows were dropped: of five rows, one repeating a key and one without a kind, three
// remain and the result is 2.
int64_t RestorePrimaryKey(sqlite3* db) {
    const int64_t before = QueryInt(db, "SELECT count(*) FROM prefs");
    // IMMEDIATE takes the write lock at the start, so a store in use elsewhere fails here, before
    // any work is done.
    Execute(db, "BEGIN IMMEDIATE");
    try {
        Execute(db,
                "CREATE TABLE prefs_rebuilt(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        // In rowid order, so the newest row of a key replaces the older ones.
        Execute(db,
                "INSERT OR REPLACE INTO prefs_rebuilt(key, kind, value) SELECT key, kind, value FROM prefs "
                "WHERE key IS NOT NULL AND kind IS NOT NULL ORDER BY rowid");
        Execute(db, "DROP TABLE prefs");
        Execute(db, "ALTER TABLE prefs_rebuilt RENAME TO prefs");
        Execute(db, "COMMIT");
    } catch (const SqlError&) {
        // SQLite ends the transaction itself after some errors, such as a full disk; autocommit is
        // then on again and there is nothing left to roll back.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return before - QueryInt(db, "SELECT count(*) FROM prefs");
}

void LoadEntries(sqlite3* db, const Layout& layout, Cache& entries, std::vector<std::string>& warnings) {
    if (!layout.hasTable) return;
    // Without the primary key a key may repeat: the newest row wins, as a save meant it to.
    const Statement s =
        Prepare(db, layout.keyIsPrimary ? "SELECT key, kind, value FROM prefs"
                                        : "SELECT key, kind, value FROM prefs ORDER BY rowid");
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        std::string key = ColumnText(s.get(), 0);
        std::string problem;
        if (std::optional<Entry> entry = ReadRow(s.get(), problem)) {
            entries.insert_or_assign(std::move(key), *entry);
            continue;
        }
        // The unreadable row is the newer one, so an older value of the same key must not survive
        // it: after a good 5 and then a row holding text, the key is absent.
        entries.erase(key);
        warnings.push_back("the key \"" + key + "\" " + problem + "; it reads as the game's default");
    }
    // Rows read before the error are already in `entries`, so after a throw it may be partly
    // filled.
    if (rc != SQLITE_DONE) Fail(db, rc);
}

}  // namespace hf::store
