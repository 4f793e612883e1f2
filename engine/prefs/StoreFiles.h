#pragma once
// The files of the store beside each other in the data folder: the store, the files SQLite
// keeps next to it, the copies of damaged stores kept aside, and the three backups.
//
//   progress.db                      the store (with progress.db-wal and progress.db-shm)
//   progress.db.corrupt-<UTC time>   a store that could not be read, kept as it was found
//   progress-backup-1.db             the newest backup, made on entering the factory
//   progress-backup-2.db, -3.db      the two before it
#include <filesystem>
#include <string>

namespace hf::store {

inline constexpr int kBackupCount = 3;

// The files SQLite keeps beside the store; they belong to it and move with it.
inline constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix);

// Backup `n` (1 is the newest) of the store at `store`.
std::filesystem::path BackupFile(const std::filesystem::path& store, int n);
// Where a backup or a restored store is written before it takes its name.
std::filesystem::path UnfinishedFile(const std::filesystem::path& finalName);
bool AnyBackupExists(const std::filesystem::path& store);

// "<file><label><UTC timestamp>", a name no file (nor its companions) has yet.
std::filesystem::path FreeStampedName(const std::filesystem::path& file, const std::string& label);
// Renames `file` (and its companions) to "<file>.corrupt-<UTC timestamp>", never over an
// existing file. Returns the new path of `file` (empty when the rename failed).
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec);
// Companion files left without their store would be read into a new one: they go aside.
void MoveOrphanedCompanionsAside(const std::filesystem::path& file);
// Removes `file` and its companions, when there.
void RemoveWithCompanions(const std::filesystem::path& file);

// Backups 1 and 2 become 2 and 3 (the oldest is dropped) and `fresh` becomes backup 1.
void RotateBackups(const std::filesystem::path& store, const std::filesystem::path& fresh,
                   std::error_code& ec);
// Makes the renames in a folder durable (a no-op where folders cannot be synced).
void SyncFolder(const std::filesystem::path& folder);

}  // namespace hf::store
