#pragma once
// Export and import of the saved progress from the command line, on the store of a data
// folder that no game holds; the document and its checks are engine/services/ProgressTransfer.h,
// over the game's saved keys.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/ProgressTransfer.h"

namespace hf {

class Settings;

// Over SavedProgressFormat of `settings` (the game-services identifiers in force).
nlohmann::json ProgressDocument(const Prefs& prefs, const Settings& settings);
std::string CheckProgressDocument(const nlohmann::json& doc, const Settings& settings);
// Whether `dataDir` holds a store (or a backup of one) to export.
bool HasSavedProgress(const std::filesystem::path& dataDir);
// The one line of an export refused for that.
std::string NoSavedProgress(const std::filesystem::path& dataDir);
// The store of `dataDir` into `file`; refused, with the store left uncreated, when the folder
// holds no saved progress.
TransferOutcome ExportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                               const Settings& settings);
// `file` (a pipe too: it was named on the command line) into the store of `dataDir`, after it
// passed CheckProgressDocument and the current progress was copied aside.
TransferOutcome ImportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                               const Settings& settings);

}  // namespace hf
