#pragma once
// The factory menu's export and import of the progress, through one file in the data folder:
// the same document and checks as the command line's --export and --import.
#include <filesystem>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "game/state/PartSchema.h"

namespace hf {

class Settings;
struct ProgressFormat;

inline constexpr const char* kProgressFileName = "progress-export.json";

// What an export holds and an import takes in this game: the saved keys, and the achievements
// and leaderboard that the game-services identifiers in force (`settings`) name.
ProgressFormat SavedProgressFormat(const Settings& settings);

struct ProgressFilesPart {
    Handle<Text> TransferMessageTMP;  // what the last export or import did, for the player

    // Saves, then writes the progress into the file in the data folder.
    void ExportProgress();
    // Replaces the progress with the file in the data folder when it passes every check, then
    // loads the factory again on it; a bad file changes nothing.
    void ImportProgress();

    static void Describe(PartBuilder<ProgressFilesPart>& b);

private:
    // The whole message goes to the log; on the panel, the file named in it (`file`, when given)
    // goes by its name, with its folder on a line of its own.
    void ShowTransferMessage(const std::string& message, const std::filesystem::path& file = {});

protected:
    ~ProgressFilesPart() = default;
    // What this part needs of the rest of the factory; the controller provides it.
    virtual World& FactoryWorld() = 0;
    virtual void SaveAllData() = 0;
    virtual void LoadSavedData() = 0;
};

}  // namespace hf
