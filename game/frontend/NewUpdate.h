#pragma once
// The update check: once per run of the application it fetches a small JSON record from the
// configured address and, when the version named there differs from the running one, offers
// the update in a popup. The request runs in the background; each frame only polls it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Settings.h"
#include "engine/ui/Controls.h"

namespace hf {
class Routine;
}

namespace hf::UpgradeSystem {

// The fetched record; a member the reply lacks stays empty.
struct GameData {
    std::string Description;
    std::string Version;
    std::string Url;
};

// Fills `out` from a reply body: one JSON object whose Description, Version and Url, where
// present, are strings; other members are ignored. False with `why` naming what is wrong.
bool ReadGameData(std::string_view body, GameData& out, std::string& why);

class NewUpdate final : public Component {
    HF_COMPONENT(NewUpdate)
public:
    Handle<GameObject> uiCanvas;  // the popup
    Handle<Button> uiNotNowButton;
    Handle<Button> uiUpdateButton;  // hidden when the record's address is not a web address
    Handle<Text> uiDescriptionText;
    std::string jsonDataURL;  // the setting of the same name replaces it when set
    static inline bool isAlreadyCheckedForUpdates = false;
    GameData latestGameData;

    void Start() override;
    void OnDestroy() override;
    // Starts the check, dropping one still in flight.
    void StartCheck();
    void ShowPopup();
    void HidePopup();

private:
    Routine CheckForUpdates();
    void Read(const HttpReply& reply);

    std::unique_ptr<HttpTransfer> transfer_;
};

// The address of the record; empty turns the check off.
extern const SettingRow kJsonDataURL;

}  // namespace hf::UpgradeSystem
