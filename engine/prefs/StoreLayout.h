#pragma once
// The store's layout on disk and the reading of its rows:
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
// PRAGMA user_version is 1 for this layout; a larger one was written by a newer game.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hf::store {

using Entry = std::variant<int32_t, float>;
using Cache = std::map<std::string, Entry, std::less<>>;
// A pending change per key: the new entry, or nullopt for a deleted key.
using Changes = std::map<std::string, std::optional<Entry>, std::less<>>;

inline constexpr int kKindInt = 0;
inline constexpr int kKindFloat = 1;
inline constexpr int64_t kLayoutVersion = 1;
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

struct Layout {
    bool empty = false;     // no table at all: a new store
    bool hasTable = false;  // the table "prefs" with the columns key, kind and value
    bool keyIsPrimary = false;
    int64_t version = 0;  // PRAGMA user_version
    std::string foreign;  // why the file is no store of this game; empty when it is one
    bool Newer() const { return version > kLayoutVersion || version < 0; }
};
Layout InspectLayout(sqlite3* db);

// A table that lost its primary key gains a row at every save: it is rebuilt with the key,
// keeping the newest row of each key. Returns the number of rows dropped. Throws SqlError.
int64_t RestorePrimaryKey(sqlite3* db);

// Reads every row into `entries`. A row whose value does not fit its kind is left out (so it
// reads as the caller's default) and named in `warnings`. Throws SqlError.
void LoadEntries(sqlite3* db, const Layout& layout, Cache& entries, std::vector<std::string>& warnings);

}  // namespace hf::store
