#pragma once
// Export and import of the saved progress: the saved keys and the local game-services profile
// as one JSON file with a format version and a checksum,
//
//   {"format": "honey-factory progress", "version": 1,
//    "keys": {"Money": 120, "ProductPrice": 1.5, ...},
//    "profile": {"achievements": [[id, steps, unlocked_at], ...],
//                "bestScores": [[leaderboard, score, posted_at], ...],
//                "scorePosts": [[leaderboard, score, posted_at], ...]},
//    "checksum": "<FNV-1a 64 of the document without the checksum, in hex>"}
//
// An import is checked whole before anything is written; then the store is backed up and the
// progress replaced in one transaction. A bad file changes nothing.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace hf {

class Prefs;

inline constexpr int kProgressFormatVersion = 1;

// The document of what `prefs` holds, its checksum included. `prefs` must have a connection
// (a store that writes its file) for the profile to be read; in memory the profile is empty.
nlohmann::json ProgressDocument(const Prefs& prefs);
// The checksum `doc` carries: FNV-1a 64 of its dump without "checksum", in hex.
std::string ProgressChecksum(nlohmann::json doc);
// Empty when `doc` may be imported; otherwise one line saying what is wrong.
std::string CheckProgressDocument(const nlohmann::json& doc);

struct TransferOutcome {
    bool ok = false;
    std::string message;  // one line for the player
};
// The store of `dataDir` into `file`.
TransferOutcome ExportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file);
// `file` into the store of `dataDir`, after it passed CheckProgressDocument and the current
// store was backed up.
TransferOutcome ImportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file);

}  // namespace hf
