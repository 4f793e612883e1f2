#include "engine/services/ProgressTransfer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/Sql.h"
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
struct ProfileTable {
    const char* name;
    const char* select;
    const char* erase;
    const char* insert;
};
constexpr ProfileTable kProfileTables[] = {
    {"achievements", "SELECT id, steps, unlocked_at FROM services_achievements ORDER BY id",
     "DELETE FROM services_achievements",
     "INSERT INTO services_achievements(id, steps, unlocked_at) VALUES(?1, ?2, ?3)"},
    {"bestScores", "SELECT leaderboard, score, posted_at FROM services_best_scores ORDER BY leaderboard",
     "DELETE FROM services_best_scores",
     "INSERT INTO services_best_scores(leaderboard, score, posted_at) VALUES(?1, ?2, ?3)"},
    {"scorePosts", "SELECT leaderboard, score, posted_at FROM services_score_posts ORDER BY rowid",
     "DELETE FROM services_score_posts",
     "INSERT INTO services_score_posts(leaderboard, score, posted_at) VALUES(?1, ?2, ?3)"},
};

json ReadTable(sqlite3* db, const ProfileTable& t) {
    json rows = json::array();
    if (!db) return rows;
    const store::Statement s = store::Prepare(db, t.select);
    int rc = 0;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        rows.push_back({store::ColumnText(s.get(), 0), sqlite3_column_int64(s.get(), 1),
                        sqlite3_column_int64(s.get(), 2)});
    if (rc != SQLITE_DONE) store::Fail(db, rc);
    return rows;
}

std::string CheckKey(const ProgressKey* row, const std::string& name, const json& v) {
    if (!row) return "unknown key '" + name + "'";
    if (row->isFloat) {
        float f = 0;
        if (!JsonToFloat(v, f) || !std::isfinite(f)) return "key '" + name + "' must be a finite float";
        return {};
    }
    if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX) ||
        (!v.is_number_unsigned() && (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)))
        return "key '" + name + "' must be a whole number from -2147483648 to 2147483647";
    return {};
}

const ProgressKey* FindKey(ProgressKeys keys, const std::string& name) {
    for (const ProgressKey& row : keys)
        if (row.name == name) return &row;
    return nullptr;
}

// A whole number a profile column (SQLite's 64-bit integer) holds.
bool IsInt64(const json& v) {
    return v.is_number_integer() && (!v.is_number_unsigned() || v.get<uint64_t>() <= INT64_MAX);
}

std::string CheckRows(const json& profile, const ProfileTable& t) {
    const std::string where = std::string("profile.") + t.name;
    if (!profile.contains(t.name)) return where + " is missing";
    const json& rows = profile[t.name];
    if (!rows.is_array()) return where + " must be a list";
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& r = rows[i];
        const bool shaped =
            r.is_array() && r.size() == 3 && r[0].is_string() && IsInt64(r[1]) && IsInt64(r[2]);
        const std::string* id = shaped ? r[0].get_ptr<const std::string*>() : nullptr;
        std::string why;  // the identifiers the game-services client itself accepts
        if (!shaped || !CheckServiceId(*id, why))
            return where + "[" + std::to_string(i) + "] must be [identifier, integer, integer]";
    }
    return {};
}

// Writes the imported profile in the transaction of the imported keys.
class ProfileReplacement final : public StoreTables {
public:
    explicit ProfileReplacement(const json& profile) : profile_(profile) {}
    bool HasChanges() const override { return pending_; }
    void WriteChanges(sqlite3* db) override {
        for (const ProfileTable& t : kProfileTables) {
            store::Execute(db, t.erase);
            const store::Statement insert = store::Prepare(db, t.insert);
            for (const json& r : profile_[t.name]) {
                const std::string id = r[0].get<std::string>();
                sqlite3_bind_text(insert.get(), 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(insert.get(), 2, r[1].get<int64_t>());
                sqlite3_bind_int64(insert.get(), 3, r[2].get<int64_t>());
                store::Run(db, insert.get());
            }
        }
    }
    void ChangesWritten() override { pending_ = false; }

private:
    const json& profile_;
    bool pending_ = true;
};

void ReplaceKeys(Prefs& prefs, ProgressKeys table, const json& keys) {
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

}  // namespace

std::string ProgressChecksum(json doc) {
    doc.erase("checksum");
    uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : doc.dump()) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

json ProgressDocument(const Prefs& prefs, ProgressKeys table) {
    json keys = json::object();
    for (const ProgressKey& row : table) {
        const Prefs::Entry* e = prefs.Find(row.name);
        if (!e) continue;
        if (const float* f = std::get_if<float>(e))
            keys[std::string(row.name)] = static_cast<double>(*f);
        else
            keys[std::string(row.name)] = std::get<int32_t>(*e);
    }
    json profile = json::object();
    for (const ProfileTable& t : kProfileTables) profile[t.name] = ReadTable(prefs.Connection(), t);
    json doc = {
        {"format", kFormat}, {"version", kProgressFormatVersion}, {"keys", keys}, {"profile", profile}};
    doc["checksum"] = ProgressChecksum(doc);
    return doc;
}

std::string CheckProgressDocument(const json& doc, ProgressKeys keys) {
    if (!doc.is_object()) return "the file must hold a JSON object";
    if (doc.value("format", json()) != kFormat) return "the file is not a Honey Factory progress export";
    if (!doc.contains("version") || doc["version"] != kProgressFormatVersion)
        return "unsupported format version (this game reads version " +
               std::to_string(kProgressFormatVersion) + ")";
    for (const char* part : {"keys", "profile"})
        if (!doc.contains(part) || !doc[part].is_object())
            return std::string("'") + part + "' must be an object";
    for (const auto& [name, v] : doc["keys"].items())
        if (std::string problem = CheckKey(FindKey(keys, name), name, v); !problem.empty()) return problem;
    for (const ProfileTable& t : kProfileTables)
        if (std::string problem = CheckRows(doc["profile"], t); !problem.empty()) return problem;
    for (const auto& [name, v] : doc.items())
        if (name != "format" && name != "version" && name != "keys" && name != "profile" &&
            name != "checksum")
            return "unknown entry '" + name + "'";
    if (!doc.contains("checksum") || !doc["checksum"].is_string() || doc["checksum"] != ProgressChecksum(doc))
        return "the checksum does not match: the file was changed or damaged";
    return {};
}

TransferOutcome ExportProgress(Prefs& prefs, ProgressKeys keys, const std::filesystem::path& file) {
    json doc;
    try {
        doc = ProgressDocument(prefs, keys);
    } catch (const store::SqlError& e) {
        return {false, std::string("cannot read the game-services profile: ") + e.what()};
    }
    const std::filesystem::path unfinished = file.string() + ".partial";
    {
        std::ofstream out(unfinished, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        out.flush();
        if (!out) return {false, "cannot write " + file.string()};
    }
    std::error_code ec;
    std::filesystem::rename(unfinished, file, ec);
    if (ec) return {false, "cannot write " + file.string() + ": " + ec.message()};
    return {true, "progress exported to " + file.string()};
}

TransferOutcome ReadProgressFile(const std::filesystem::path& file, ProgressKeys keys, json& doc) {
    try {
        doc = ReadJsonFile(file);
    } catch (const JsonError& e) {
        return {false, e.what()};
    }
    if (const std::string problem = CheckProgressDocument(doc, keys); !problem.empty())
        return {false, file.string() + ": " + problem + "; nothing imported"};
    return {true, {}};
}

TransferOutcome ImportProgress(Prefs& prefs, ProgressKeys keys, const json& doc,
                               const std::filesystem::path& file) {
    if (!prefs.CanSave() || !prefs.Healthy())
        return {false, "the store cannot be written (" + prefs.Problem() + "); nothing imported"};
    if (!prefs.BackUp()) return {false, "the current progress could not be backed up; nothing imported"};
    { const GameProfile tables(prefs); }  // creates the profile's tables when missing
    ProfileReplacement replacement(doc["profile"]);
    prefs.Attach(replacement);
    ReplaceKeys(prefs, keys, doc["keys"]);
    const bool written = prefs.Commit();
    prefs.Detach(replacement);
    if (!written) return {false, "the store could not be written: " + prefs.Problem()};
    return {true,
            "progress imported from " + file.string() + "; the previous progress is in the newest backup"};
}

}  // namespace hf
