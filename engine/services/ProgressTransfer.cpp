/*
 * Turns the saved keys and the game-services tables into one checksummed JSON document and back.
 * Export builds the document, puts it through the check an import makes, and writes it by way of a
 * partial file. Import takes two calls: ReadProgressFile fills and checks a document, then
 * ImportProgress, which relies on that check and does not repeat it, copies the store aside and
 * commits keys and rows together. One list of SQL statements and row limits drives the reading,
 * checking and writing of the profile, so the three stay in step.
 */
#include "engine/services/ProgressTransfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/Sql.h"
#include "engine/prefs/StoreFiles.h"
#include "engine/prefs/StoreTables.h"
#include "engine/scene/JsonReader.h"
#include "engine/services/GameProfile.h"
#include "engine/services/GameServices.h"

namespace hf {
namespace {

using nlohmann::json;
constexpr const char* kFormat = "honey-factory progress";

// Each table of the profile holds rows of (text, integer, integer); one piece reads, checks
// and writes all of them.
// What a table's first column names, and how many rows may name the same one.
enum class Names { Achievement, Leaderboard };
// `select` must yield its columns in the order `insert` binds them, because a row travels as a
// bare list of three values. `name` is the table's key under "profile" in the file, so changing it
// changes the file format.
struct ProfileTable {
    const char* name;
    Names names;
    size_t rowsPerName;
    const char* select;
    const char* erase;
    const char* insert;
};
// Score posts are read by rowid, which is the order they were inserted in, so the newest come
// last; ReadTable's trimming depends on that.
constexpr ProfileTable kProfileTables[] = {
    {"achievements", Names::Achievement, 1,
     "SELECT id, steps, unlocked_at FROM services_achievements ORDER BY id",
     "DELETE FROM services_achievements",
     "INSERT INTO services_achievements(id, steps, unlocked_at) VALUES(?1, ?2, ?3)"},
    {"bestScores", Names::Leaderboard, 1,
     "SELECT leaderboard, score, posted_at FROM services_best_scores ORDER BY leaderboard",
     "DELETE FROM services_best_scores",
     "INSERT INTO services_best_scores(leaderboard, score, posted_at) VALUES(?1, ?2, ?3)"},
    {"scorePosts", Names::Leaderboard, GameProfile::kRecentPosts,
     "SELECT leaderboard, score, posted_at FROM services_score_posts ORDER BY rowid",
     "DELETE FROM services_score_posts",
     "INSERT INTO services_score_posts(leaderboard, score, posted_at) VALUES(?1, ?2, ?3)"},
};

const std::vector<std::string>& Known(const ProgressFormat& format, const ProfileTable& t) {
    return t.names == Names::Achievement ? format.achievements : format.leaderboards;
}

bool IsKnown(const std::vector<std::string>& known, const std::string& id) {
    return std::find(known.begin(), known.end(), id) != known.end();
}

// The rows an import takes, in the table's order: rows naming an identifier the game does not
// have are left out, and of the rows naming one, the newest `rowsPerName` (the last read).
json ReadTable(sqlite3* db, const ProfileTable& t, const ProgressFormat& format, size_t& leftOut) {
    // Starts as an empty list, not null, so that a table without rows still passes CheckRows.
    json rows = json::array();
    if (!db) return rows;
    const store::Statement s = store::Prepare(db, t.select);
    std::vector<std::pair<std::string, json>> kept;
    int rc = 0;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        std::string id = store::ColumnText(s.get(), 0);
        if (!IsKnown(Known(format, t), id)) {
            ++leftOut;
            continue;
        }
        json row = {id, sqlite3_column_int64(s.get(), 1), sqlite3_column_int64(s.get(), 2)};
        kept.emplace_back(std::move(id), std::move(row));
    }
    // The loop also ends on an error, and a table read halfway must not pass for a complete one.
    if (rc != SQLITE_DONE) store::Fail(db, rc);
    std::map<std::string, size_t> newer;  // rows of each name after this one
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        // Walking from the last row back makes the count the number of newer rows of the same
        // name. With 12 posts on one leaderboard and a limit of 10, the ten newest see 0 to 9 and
        // stay; the two oldest see 10 and 11, become null and are counted as left out.
        if (newer[it->first]++ >= t.rowsPerName) {
            ++leftOut;
            it->second = nullptr;
        }
    }
    // A second pass, forwards, keeps the survivors in the order they were read.
    for (auto& [id, row] : kept)
        if (!row.is_null()) rows.push_back(std::move(row));
    return rows;
}

std::string CheckKey(const ProgressKey* row, const std::string& name, const json& v) {
    if (!row) return "unknown key '" + name + "'";
    if (row->isFloat) {
        float f = 0;
        // Tested as a float because that is the type ReplaceKeys stores.
        if (!JsonToFloat(v, f) || !std::isfinite(f)) return "key '" + name + "' must be a finite float";
        return {};
    }
    // The JSON library keeps non-negative numbers it parses as unsigned, so each kind is compared
    // in its own type: 3000000000 fails the first test, -3000000000 the second. A number written
    // as 1.0 is no integer here and is refused.
    if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX) ||
        (!v.is_number_unsigned() && (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)))
        return "key '" + name + "' must be a whole number from -2147483648 to 2147483647";
    return {};
}

// Points into the caller's list, or is null for a name not in it, which CheckKey reports as an
// unknown key.
const ProgressKey* FindKey(ProgressKeys keys, const std::string& name) {
    for (const ProgressKey& row : keys)
        if (row.name == name) return &row;
    return nullptr;
}

// A whole number a profile column (SQLite's 64-bit integer) holds.
bool IsInt64(const json& v) {
    // 9223372036854775808 is one too many: it parses as unsigned, and reading it as int64_t in
    // WriteChanges would turn it negative.
    return v.is_number_integer() && (!v.is_number_unsigned() || v.get<uint64_t>() <= INT64_MAX);
}

std::string CheckRows(const json& profile, const ProfileTable& t, const ProgressFormat& format) {
    const std::string where = std::string("profile.") + t.name;
    if (!profile.contains(t.name)) return where + " is missing";
    const json& rows = profile[t.name];
    if (!rows.is_array()) return where + " must be a list";
    const std::vector<std::string>& known = Known(format, t);
    // Bounds the whole list before any row is looked at: two leaderboards at ten posts each allow
    // 20 rows.
    if (rows.size() > known.size() * t.rowsPerName)
        return where + " holds " + std::to_string(rows.size()) + " rows, more than the game keeps (" +
               std::to_string(known.size() * t.rowsPerName) + ")";
    std::map<std::string, size_t> perName;
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& r = rows[i];
        const std::string row = where + "[" + std::to_string(i) + "]";
        const bool shaped =
            r.is_array() && r.size() == 3 && r[0].is_string() && IsInt64(r[1]) && IsInt64(r[2]);
        std::string why;  // the identifiers the game-services client itself accepts
        // The shape is tested first, since taking a string reference from a value of another type
        // throws.
        if (!shaped || !CheckServiceId(r[0].get_ref<const std::string&>(), why))
            return row + " must be [identifier, integer, integer]";
        const std::string& id = r[0].get_ref<const std::string&>();
        if (!IsKnown(known, id))
            return row + " names " + (t.names == Names::Achievement ? "an achievement" : "a leaderboard") +
                   " this game does not have";
        // The bound on the whole list does not cover this: with two leaderboards, 11 posts on one
        // of them stay under 20 rows, and the eleventh is refused here.
        if (++perName[id] > t.rowsPerName)
            return row + " repeats an identifier more often than the game keeps";
    }
    return {};
}

// Text that is not UTF-8 is written with U+FFFD in its place, never thrown over.
std::string Dump(const json& doc, int indent) {
    return doc.dump(indent, ' ', false, json::error_handler_t::replace);
}

// Writes the imported profile in the transaction of the imported keys.
class ProfileReplacement final : public StoreTables {
public:
    explicit ProfileReplacement(const json& profile) : profile_(profile) {}
    // True until ChangesWritten is called, so the rows are offered to the store for one successful
    // write.
    bool HasChanges() const override { return pending_; }
    void WriteChanges(sqlite3* db) override {
        for (const ProfileTable& t : kProfileTables) {
            // The old rows go first, so those the document lacks disappear and the new ones cannot
            // collide with an existing primary key.
            store::Execute(db, t.erase);
            const store::Statement insert = store::Prepare(db, t.insert);
            for (const json& r : profile_[t.name]) {
                const std::string id = r[0].get<std::string>();
                // `id` ends with each turn of the loop, so SQLite is told to take its own copy of
                // the bytes.
                sqlite3_bind_text(insert.get(), 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(insert.get(), 2, r[1].get<int64_t>());
                sqlite3_bind_int64(insert.get(), 3, r[2].get<int64_t>());
                store::Run(db, insert.get());
            }
        }
    }
    void ChangesWritten() override { pending_ = false; }

private:
    // Only a reference: the document must outlive this object.
    const json& profile_;
    bool pending_ = true;
};

void ReplaceKeys(Prefs& prefs, ProgressKeys table, const json& keys) {
    // Goes through the game's keys, not the document's: a key the document lacks is deleted, so no
    // old value mixes with the imported ones, and stored keys outside the list are left alone. The
    // numbers are converted unchecked here, as CheckKey has already tested their type and range.
    for (const ProgressKey& row : table) {
        const std::string name(row.name);
        if (!keys.contains(name))
            prefs.DeleteKey(name);
        else if (row.isFloat)
            prefs.SetFloat(name, keys[name].get<float>());
        else
            prefs.SetInt(name, keys[name].get<int32_t>());
    }
}

// Why `file` may not be replaced by an export, or empty: only a regular file is, never what a
// symlink points at, a FIFO, a device or a folder.
std::string RefusedTarget(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Looks at the name itself without following a link. A missing file passes, since the export
    // then creates it.
    const fs::file_status st = fs::symlink_status(file, ec);
    if (ec || st.type() == fs::file_type::not_found || st.type() == fs::file_type::regular) return {};
    const char* kind = st.type() == fs::file_type::symlink     ? "a symbolic link"
                       : st.type() == fs::file_type::directory ? "a folder"
                       : st.type() == fs::file_type::fifo      ? "a FIFO"
                                                               : "not a regular file";
    return file.string() + " is " + kind + ", not a file an export may replace; nothing exported";
}

// Writes `text` into `file` through "<file>.partial", synced before it takes the name and the
// folder synced before and after, so a crash leaves the old file or the whole new one. Empty,
// or one line saying why not (and no partial file left).
std::string WriteReplacing(const std::filesystem::path& file, const std::string& text) {
    if (std::string refused = RefusedTarget(file); !refused.empty()) return refused;
    // Beside the target, so the rename stays within one file system and swaps the file in a single
    // step.
    const std::filesystem::path partial = file.string() + ".partial";
    // A bare name such as "save.json" has an empty parent path; its folder is the current one.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    auto failed = [&](const std::string& why) {
        ::unlink(partial.c_str());
        return "cannot write " + file.string() + ": " + why;
    };
    std::error_code ec;
    // exists() follows links and is false for one that leads nowhere, so links are asked about
    // separately.
    if (std::filesystem::is_symlink(partial, ec) || std::filesystem::exists(partial, ec)) {
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(partial, ec)))
            return "cannot write " + file.string() + ": " + partial.string() + " is in the way";
    }
    // A regular partial file left from an earlier run is emptied and reused. O_NOFOLLOW fails on a
    // link that appeared since the test above, and O_NONBLOCK keeps the open from waiting on a
    // FIFO that has no reader.
    const int fd =
        ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return "cannot write " + file.string() + ": " + std::strerror(errno);
    size_t done = 0;
    while (done < text.size()) {
        // One call may take only part of the text: if 4096 of 10000 bytes go out, the next turn
        // offers the remaining 5904. An interrupted call is simply repeated.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The reason is taken before close, which may overwrite errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            return failed(why);
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) return failed(std::strerror(errno));
    store::SyncFolder(folder);
    if (std::string refused = RefusedTarget(file); !refused.empty()) {  // changed while writing
        ::unlink(partial.c_str());
        return refused;
    }
    if (::rename(partial.c_str(), file.c_str()) != 0) return failed(std::strerror(errno));
    store::SyncFolder(folder);
    return {};
}

}  // namespace

std::string ProgressChecksum(json doc) {
    // `doc` is a copy, so the caller's document keeps its entry.
    doc.erase("checksum");
    uint64_t h = 14695981039346656037ull;
    // The dump is compact and the library sorts object keys, so neither the indentation of the
    // file nor the order of its keys affects the result. The multiplication wraps at 64 bits by
    // design of the hash.
    for (const unsigned char c : Dump(doc, -1)) h = (h ^ c) * 1099511628211ull;
    // Sixteen digits and the terminator; the zero padding keeps the length fixed for small values.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

json ProgressDocument(const Prefs& prefs, const ProgressFormat& format, size_t* leftOut) {
    json keys = json::object();
    for (const ProgressKey& row : format.keys) {
        const Prefs::Entry* e = prefs.Find(row.name);
        // A key the store does not hold is omitted instead of written as zero, and importing the
        // document deletes it.
        if (!e) continue;
        // Widening a float to double is exact, so 0.1f is written as 0.10000000149011612 and
        // narrows back to the same float.
        if (const float* f = std::get_if<float>(e))
            keys[std::string(row.name)] = static_cast<double>(*f);
        else
            keys[std::string(row.name)] = std::get<int32_t>(*e);
    }
    json profile = json::object();
    size_t left = 0;
    for (const ProfileTable& t : kProfileTables)
        profile[t.name] = ReadTable(prefs.Connection(), t, format, left);
    if (leftOut) *leftOut = left;
    json doc = {
        {"format", kFormat}, {"version", kProgressFormatVersion}, {"keys", keys}, {"profile", profile}};
    // Added last, when all that it covers is in place.
    doc["checksum"] = ProgressChecksum(doc);
    return doc;
}

std::string CheckProgressDocument(const json& doc, const ProgressFormat& format) {
    if (!doc.is_object()) return "the file must hold a JSON object";
    // A missing "format" reads as null and fails the comparison. The object test above has to come
    // first, as value() throws on anything else.
    if (doc.value("format", json()) != kFormat) return "the file is not a Honey Factory progress export";
    if (!doc.contains("version") || doc["version"] != kProgressFormatVersion)
        return "unsupported format version (this game reads version " +
               std::to_string(kProgressFormatVersion) + ")";
    for (const char* part : {"keys", "profile"})
        if (!doc.contains(part) || !doc[part].is_object())
            return std::string("'") + part + "' must be an object";
    // Only the keys present are checked; a missing one is allowed.
    for (const auto& [name, v] : doc["keys"].items())
        if (std::string problem = CheckKey(FindKey(format.keys, name), name, v); !problem.empty())
            return problem;
    for (const ProfileTable& t : kProfileTables)
        if (std::string problem = CheckRows(doc["profile"], t, format); !problem.empty()) return problem;
    for (const auto& [name, v] : doc.items())
        if (name != "format" && name != "version" && name != "keys" && name != "profile" &&
            name != "checksum")
            return "unknown entry '" + name + "'";
    // Comes after the structural checks, so a file with a bad row is reported by that row and not
    // just as changed.
    if (!doc.contains("checksum") || !doc["checksum"].is_string() || doc["checksum"] != ProgressChecksum(doc))
        return "the checksum does not match: the file was changed or damaged";
    return {};
}

TransferOutcome ExportProgress(Prefs& prefs, const ProgressFormat& format,
                               const std::filesystem::path& file) {
    json doc;
    size_t leftOut = 0;
    try {
        doc = ProgressDocument(prefs, format, &leftOut);
    } catch (const store::SqlError& e) {
        return {false, std::string("cannot read the game-services profile: ") + e.what()};
    }
    // What is written must import: the same check, before any file is touched.
    if (const std::string problem = CheckProgressDocument(doc, format); !problem.empty())
        return {false, "the progress cannot be exported (" + problem + ")"};
    // Indented for reading; the checksum still matches, since it is computed over the compact
    // dump.
    const std::string text = Dump(doc, 2) + "\n";
    if (const std::string problem = WriteReplacing(file, text); !problem.empty()) return {false, problem};
    std::string message = "progress exported to " + file.string();
    if (leftOut > 0)
        message += " (" + std::to_string(leftOut) +
                   " game-services rows of identifiers this game no longer has, or beyond those it keeps, "
                   "left out)";
    return {true, message};
}

TransferOutcome ReadProgressFile(const std::filesystem::path& file, const ProgressFormat& format, json& doc,
                                 bool pipeAllowed) {
    try {
        JsonLimits limits;
        limits.pipeAllowed = pipeAllowed;
        doc = ReadJsonFile(file, limits);
    } catch (const JsonError& e) {
        return {false, e.what()};
    }
    // `doc` is already filled when this check refuses it, so a caller must look at `ok` before
    // using it.
    if (const std::string problem = CheckProgressDocument(doc, format); !problem.empty())
        return {false, file.string() + ": " + problem + "; nothing imported"};
    return {true, {}};
}

TransferOutcome ImportProgress(Prefs& prefs, const ProgressFormat& format, const json& doc,
                               const std::filesystem::path& file) {
    // `doc` must have passed CheckProgressDocument: from here on its entries are read without
    // testing that they exist or fit.
    if (!prefs.CanSave() || !prefs.Healthy())
        return {false, "the store cannot be written (" + prefs.Problem() + "); nothing imported"};
    // The progress replaced is kept where no backup made later (each entry into the factory
    // makes one) can push it out.
    prefs.Commit();
    const std::filesystem::path before = store::FreeStampedName(prefs.File(), ".before-import-");
    const std::filesystem::path unfinished = store::UnfinishedFile(before);
    try {
        // The copy grows under another name and takes its final one when finished, so a file named
        // as a before-import copy is complete. On failure the unfinished copy is removed, and no
        // imported value has reached the store yet.
        store::CopyDatabase(prefs.Connection(), unfinished);
        std::filesystem::rename(unfinished, before);
        store::SyncFolder(before.parent_path());
    } catch (const std::exception& e) {
        store::RemoveWithCompanions(unfinished);
        return {false, std::string("the current progress could not be copied aside (") + e.what() +
                           "); nothing imported"};
    }
    { const GameProfile tables(prefs); }  // creates the profile's tables when missing
    ProfileReplacement replacement(doc["profile"]);
    // Attached before the commit, so the profile rows go into the same transaction as the keys set
    // below.
    prefs.Attach(replacement);
    ReplaceKeys(prefs, format.keys, doc["keys"]);
    const bool written = prefs.Commit();
    // `replacement` is local, so it is detached on success and failure alike, before the function
    // returns.
    prefs.Detach(replacement);
    if (!written) return {false, "the store could not be written: " + prefs.Problem()};
    return {true, "progress imported from " + file.string() + "; the previous progress is kept in " +
                      before.string()};
}

}  // namespace hf
