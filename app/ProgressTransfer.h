#pragma once
// Export and import of the saved progress from the command line, on the store of a data
// folder that no game holds; the document and its checks are engine/services/ProgressTransfer.h,
// over the game's saved keys.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/services/ProgressTransfer.h"

namespace hf {

nlohmann::json ProgressDocument(const Prefs& prefs);
std::string CheckProgressDocument(const nlohmann::json& doc);
// The store of `dataDir` into `file`.
TransferOutcome ExportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file);
// `file` into the store of `dataDir`, after it passed CheckProgressDocument and the current
// store was backed up.
TransferOutcome ImportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file);

}  // namespace hf
