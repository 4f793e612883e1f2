/*
 * Defines the rows for the ad client's identifiers, the banner and the ad timings, each with its
 * default as text, its limits and its help line. The identifiers share one check. Admanager and
 * SponsorScreen read the values through the world's settings.
 */
#include "game/ads/AdSettings.h"

#include <string>
#include <string_view>

namespace hf {

namespace {

// Refuses an identifier at its first control byte and fills `why` only then. An empty one passes,
// since the loop has nothing to look at. The cast matters where char is signed: byte 0xC3 would
// read as -61, fall below 0x20 and be refused, while as 195 it passes.
bool CheckUnitId(std::string_view id, std::string& why) {
    for (const char c : id)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            why = "must not hold control characters";
            return false;
        }
    return true;
}

}  // namespace

// The local client loads any ad whose identifier is set; an empty one fails to load.
const SettingRow kAdAppId{
    "adAppId",   SettingKind::Text, "local", 0, 0, "the ad client's application identifier (never logged)",
    &CheckUnitId};
const SettingRow kAdBannerUnit{"adBannerUnitId",
                               SettingKind::Text,
                               "local-banner",
                               0,
                               0,
                               "the banner's unit identifier; empty: the banner fails to load",
                               &CheckUnitId};
const SettingRow kAdInterstitialUnit{"adInterstitialUnitId",
                                     SettingKind::Text,
                                     "local-interstitial",
                                     0,
                                     0,
                                     "the interstitial's unit identifier",
                                     &CheckUnitId};
const SettingRow kAdRewardedUnit{"adRewardedUnitId",
                                 SettingKind::Text,
                                 "local-rewarded",
                                 0,
                                 0,
                                 "the rewarded video's unit identifier; empty: no video loads",
                                 &CheckUnitId};
const SettingRow kAdBanner{"adBanner", SettingKind::Bool, "true", 0, 0, "draws the banner strip in the menu"};
// At 0 the sponsor screen shows its close button from the start.
const SettingRow kAdCountdownSeconds{"adCountdownSeconds",
                                     SettingKind::Float,
                                     "5",
                                     0,
                                     60,
                                     "seconds the sponsor screen counts down before it can be closed"};
// Admanager copies this into bannerRetryIn and counts it down by frame time. The lower limit of
// 0.5 keeps failed requests apart: at 0 the next frame would already ask again.
const SettingRow kAdBannerRetrySeconds{"adBannerRetrySeconds",
                                       SettingKind::Float,
                                       "30",
                                       0.5,
                                       3600,
                                       "seconds before a banner that failed to load is requested again"};

}  // namespace hf
