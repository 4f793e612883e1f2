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
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

namespace hf {

class Prefs;

inline constexpr int kProgressFormatVersion = 1;

// A stored key that is progress, as the game names and keeps it.
struct ProgressKey {
    std::string_view name;
    bool isFloat = false;
};
using ProgressKeys = std::span<const ProgressKey>;

// The document of the `keys` that `prefs` holds, and the profile, its checksum included.
// `prefs` must have a connection (a store that writes its file) for the profile to be read;
// in memory the profile is empty.
nlohmann::json ProgressDocument(const Prefs& prefs, ProgressKeys keys);
// The checksum `doc` carries: FNV-1a 64 of its dump without "checksum", in hex.
std::string ProgressChecksum(nlohmann::json doc);
// Empty when `doc` may be imported; otherwise one line saying what is wrong.
std::string CheckProgressDocument(const nlohmann::json& doc, ProgressKeys keys);

struct TransferOutcome {
    bool ok = false;
    std::string message;  // one line for the player
};
// What the open store holds into `file`.
TransferOutcome ExportProgress(Prefs& prefs, ProgressKeys keys, const std::filesystem::path& file);
// An export file read into `doc` and checked whole (CheckProgressDocument); the outcome's
// message says what is wrong when it is not ok.
TransferOutcome ReadProgressFile(const std::filesystem::path& file, ProgressKeys keys, nlohmann::json& doc);
// A checked document (read from `file`) into the open store, after the store was backed up,
// in one transaction. A running game's own copies of the progress are the caller's to reload.
TransferOutcome ImportProgress(Prefs& prefs, ProgressKeys keys, const nlohmann::json& doc,
                               const std::filesystem::path& file);

}  // namespace hf
