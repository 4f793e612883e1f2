/*
 * Copies the setting rows that the game's subsystems declare into one array and adds them to the
 * table it is given. The GPGSIds rows come through their own function, so they are missing from
 * the array.
 */
#include "game/GameSettings.h"

#include <array>

#include "game/ads/AdSettings.h"
#include "game/away/TimeAway.h"
#include "game/frontend/GPGSIds.h"
#include "game/frontend/InAppReview.h"
#include "game/frontend/NewUpdate.h"
#include "game/panels/DeveloperPanel.h"
#include "game/panels/InterfaceScale.h"
#include "game/state/SaveData.h"

namespace hf {

void RegisterGameSettings(SettingsTable& table) {
    // Built on the first call, so it does not depend on the order in which other files initialise
    // their globals, and it outlives the call.
    static const std::array kRows{kAutosaveSeconds,
                                  kDebug,
                                  kInterfaceScale,
                                  UpgradeSystem::kJsonDataURL,
                                  kAdAppId,
                                  kAdBannerUnit,
                                  kAdInterstitialUnit,
                                  kAdRewardedUnit,
                                  kAdBanner,
                                  kAdCountdownSeconds,
                                  kAdBannerRetrySeconds,
                                  kReviewPageURL,
                                  kOfflineHours,
                                  kAwaySeconds};
    table.Add(kRows);
    RegisterGPGSIdsSettings(table);
}

}  // namespace hf
