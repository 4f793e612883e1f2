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
// An import is checked whole before anything is written; then the store is copied aside and
// the progress replaced in one transaction. A bad file changes nothing.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Prefs;

inline constexpr int kProgressFormatVersion = 1;

// A stored key that is progress, as the game names and keeps it.
struct ProgressKey {
    std::string_view name;
    bool isFloat = false;
};
using ProgressKeys = std::span<const ProgressKey>;

// What an export holds and an import takes: the saved keys, and the game-services identifiers
// the profile's rows may name (the achievements and leaderboards the game has). An import
// takes at most a row per achievement and per leaderboard's best score, and the recent posts
// a profile keeps per leaderboard; an export writes no more, so every export imports.
struct ProgressFormat {
    ProgressKeys keys;
    std::vector<std::string> achievements;
    std::vector<std::string> leaderboards;
};

// The document of the keys that `prefs` holds, and the profile, its checksum included; profile
// rows an import would refuse (an identifier the game no longer has, posts beyond those kept)
// are left out and counted in `leftOut`. `prefs` must have a connection (a store that writes
// its file) for the profile to be read; in memory the profile is empty.
nlohmann::json ProgressDocument(const Prefs& prefs, const ProgressFormat& format, size_t* leftOut = nullptr);
// The checksum `doc` carries: FNV-1a 64 of its dump without "checksum", in hex.
std::string ProgressChecksum(nlohmann::json doc);
// Empty when `doc` may be imported; otherwise one line saying what is wrong.
std::string CheckProgressDocument(const nlohmann::json& doc, const ProgressFormat& format);

struct TransferOutcome {
    bool ok = false;
    std::string message;  // one line for the player
};
// What the open store holds into `file`, through a file beside it that takes its name once
// synced: a `file` that exists and is not a regular file (a symlink, a FIFO, a device, a
// folder) is refused, and a failed export leaves nothing behind.
TransferOutcome ExportProgress(Prefs& prefs, const ProgressFormat& format, const std::filesystem::path& file);
// An export file read into `doc` and checked whole (CheckProgressDocument); the outcome's
// message says what is wrong when it is not ok. Only a regular file is read, or, with
// `pipeAllowed` (a file named on the command line), a pipe.
TransferOutcome ReadProgressFile(const std::filesystem::path& file, const ProgressFormat& format,
                                 nlohmann::json& doc, bool pipeAllowed = false);
// A checked document (read from `file`) into the open store in one transaction, after the
// progress it replaces was copied to "progress.db.before-import-<UTC time>" beside the store
// (which no backup rotates away). A running game's own copies of the progress are the
// caller's to reload.
TransferOutcome ImportProgress(Prefs& prefs, const ProgressFormat& format, const nlohmann::json& doc,
                               const std::filesystem::path& file);

}  // namespace hf
