#include "app/ProgressTransfer.h"

#include <memory>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoreFiles.h"
#include "engine/services/GameProfile.h"
#include "game/panels/ProgressFiles.h"
#include "game/state/SaveData.h"

namespace hf {
namespace {

// The store of the data folder; its own problems go to the one line of the outcome.
std::unique_ptr<Prefs> OpenQuietly(const std::filesystem::path& dataDir, Log& log) {
    log.SetEcho(false);
    return Prefs::Open(dataDir / kStoreFileName, log);
}

// Any of the saved keys: a store without one holds a new game, not progress.
bool HoldsProgress(const Prefs& prefs) {
    for (const ProgressKey& key : SavedProgressKeys())
        if (prefs.Find(key.name)) return true;
    return false;
}

}  // namespace

bool HasSavedProgress(const std::filesystem::path& dataDir) {
    const std::filesystem::path store = dataDir / kStoreFileName;
    std::error_code ec;
    return std::filesystem::is_regular_file(store, ec) || store::AnyBackupExists(store);
}

std::string NoSavedProgress(const std::filesystem::path& dataDir) {
    return "no saved progress in " + dataDir.string() + "; nothing exported";
}

nlohmann::json ProgressDocument(const Prefs& prefs, const Settings& settings) {
    return ProgressDocument(prefs, SavedProgressFormat(settings));
}

std::string CheckProgressDocument(const nlohmann::json& doc, const Settings& settings) {
    return CheckProgressDocument(doc, SavedProgressFormat(settings));
}

// A mistyped folder must not turn into an export of a new game (which, imported, would
// replace real progress): with no store there, none is made.
TransferOutcome ExportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                               const Settings& settings) {
    if (!HasSavedProgress(dataDir)) return {false, NoSavedProgress(dataDir)};
    Log log;
    const std::unique_ptr<Prefs> prefs = OpenQuietly(dataDir, log);
    if (!HoldsProgress(*prefs)) return {false, NoSavedProgress(dataDir)};
    const GameProfile profile(*prefs);  // its tables exist from here on
    return ExportProgress(*prefs, SavedProgressFormat(settings), file);
}

// The file is checked before the store is opened: a bad file leaves the store's file as it was.
TransferOutcome ImportProgress(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                               const Settings& settings) {
    const ProgressFormat format = SavedProgressFormat(settings);
    nlohmann::json doc;
    if (TransferOutcome read = ReadProgressFile(file, format, doc, true); !read.ok) return read;
    Log log;
    const std::unique_ptr<Prefs> prefs = OpenQuietly(dataDir, log);
    return ImportProgress(*prefs, format, doc, file);
}

}  // namespace hf
