#include "game/panels/ProgressFiles.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Codecs.h"
#include "engine/services/AppServices.h"
#include "engine/services/GameServices.h"
#include "engine/services/ProgressTransfer.h"
#include "engine/world/World.h"
#include "game/frontend/GPGSIds.h"
#include "game/state/Looks.h"
#include "game/state/SaveData.h"

namespace hf {
namespace {

// The file beside the store; none for a store that keeps no file.
std::filesystem::path ProgressFileOf(const Prefs& prefs) {
    if (prefs.File().empty()) return {};
    return prefs.File().parent_path() / kProgressFileName;
}

constexpr const char* kNoDataFolder = "this game keeps no data folder: nothing to export or import";

// A data folder can be long: below the message it wraps on its own lines, and the file's name
// stays whole in the first.
std::string OnPanel(std::string message, const std::filesystem::path& file) {
    const std::string whole = file.string();
    const size_t at = whole.empty() ? std::string::npos : message.find(whole);
    if (at == std::string::npos) return message;
    message.replace(at, whole.size(), file.filename().string());
    return message + "\n" + file.parent_path().string();
}

}  // namespace

ProgressFormat SavedProgressFormat(const Settings& settings) {
    ProgressFormat format{SavedProgressKeys(), {}, {}};
    for (const SettingRow& row : GPGSIds::Rows())
        (row.fallback.starts_with("achievement_") ? format.achievements : format.leaderboards)
            .push_back(settings.GetString(row));
    return format;
}

void ProgressFilesPart::Describe(PartBuilder<ProgressFilesPart>& b) {
    HF_FIELD(b, TransferMessageTMP);
    HF_OP(b, ExportProgress);
    HF_OP(b, ImportProgress);
    HF_FIELD(b, PopupImport);
    HF_OP(b, AskImportProgress);
    HF_OP(b, CancelImportProgress);
}

void ProgressFilesPart::ShowTransferMessage(const std::string& message, const std::filesystem::path& file) {
    if (TransferMessageTMP) TransferMessageTMP->text = OnPanel(message, file);
    FactoryWorld().log.Info(message);
}

void ProgressFilesPart::ExportProgress() {
    Prefs& prefs = FactoryWorld().prefs;
    const std::filesystem::path file = ProgressFileOf(prefs);
    if (file.empty()) return ShowTransferMessage(kNoDataFolder);
    SaveAllData();  // the export holds the factory as it is now
    const TransferOutcome outcome =
        hf::ExportProgress(prefs, SavedProgressFormat(FactoryWorld().settings), file);
    ShowTransferMessage(outcome.message, file);
    if (outcome.ok) FactoryWorld().app.OfferFile(file);  // a page offers it as a download
}

void ProgressFilesPart::AskImportProgress() {
    SetShown(PopupImport, true);
}

void ProgressFilesPart::CancelImportProgress() {
    SetShown(PopupImport, false);
}

void ProgressFilesPart::ImportProgress() {
    SetShown(PopupImport, false);
    Prefs& prefs = FactoryWorld().prefs;
    const std::filesystem::path file = ProgressFileOf(prefs);
    if (file.empty()) return ShowTransferMessage(kNoDataFolder);
    // A page asks the player for the file first; the pick comes back here, copied to `file`.
    if (FactoryWorld().app.PickFile(file)) return;
    nlohmann::json doc;
    const ProgressFormat format = SavedProgressFormat(FactoryWorld().settings);
    TransferOutcome outcome = ReadProgressFile(file, format, doc);
    if (outcome.ok) outcome = hf::ImportProgress(prefs, format, doc, file);
    ShowTransferMessage(outcome.message, file);
    if (!outcome.ok) return;
    // The shared state takes the imported values at once, so that no save before the factory
    // is built again writes the old ones back.
    LoadSavedData();
    FactoryWorld().Games().ProgressReplaced();
    FactoryWorld().LoadScene("Game");
}

}  // namespace hf
