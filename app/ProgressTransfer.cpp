#include "app/ProgressTransfer.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/GameProfile.h"
#include "game/state/SaveData.h"

namespace hf {
namespace {

// The store of the data folder; its own problems go to the one line of the outcome.
std::unique_ptr<Prefs> OpenQuietly(const std::filesystem::path& dataDir, Log& log) {
    log.SetEcho(false);
    return Prefs::Open(dataDir / kStoreFileName, log);
}

}  // namespace

nlohmann::json ProgressDocument(const Prefs& prefs) {
    return ProgressDocument(prefs, SavedProgressKeys());
}

std::string CheckProgressDocument(const nlohmann::json& doc) {
    return CheckProgressDocument(doc, SavedProgressKeys());
}

TransferOutcome ExportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    Log log;
    const std::unique_ptr<Prefs> prefs = OpenQuietly(dataDir, log);
    const GameProfile profile(*prefs);  // its tables exist from here on
    return ExportProgress(*prefs, SavedProgressKeys(), file);
}

// The file is checked before the store is opened: a bad file leaves the store's file as it was.
TransferOutcome ImportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    nlohmann::json doc;
    if (TransferOutcome read = ReadProgressFile(file, SavedProgressKeys(), doc); !read.ok) return read;
    Log log;
    const std::unique_ptr<Prefs> prefs = OpenQuietly(dataDir, log);
    return ImportProgress(*prefs, SavedProgressKeys(), doc, file);
}

}  // namespace hf
