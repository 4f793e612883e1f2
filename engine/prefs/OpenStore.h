#pragma once
// Opening the store at start, so that readable progress is never lost:
//   - a good store opens for writing;
//   - a store that can be read but not written (a read-only file or folder, a full disk, a
//     lock held by another program, a newer game's layout) is read and never written;
//   - a damaged store (or a missing one, or one with no table, while backups exist) is kept
//     aside and the newest backup that passes the full integrity check takes its place;
//   - only when nothing can be read does the game start afresh, and a file it could not read
//     is never written.
// Every step that is not the plain good case writes one line to the log.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/Database.h"

namespace hf {
class Log;
}

namespace hf::store {

struct OpenedStore {
    std::unique_ptr<Database> db;  // null: the store cannot be written this run
    Cache entries;
    std::string cannotSave;  // why progress cannot be saved (empty when `db` is there)
};

OpenedStore OpenStore(const std::filesystem::path& file, Log& log);

}  // namespace hf::store
