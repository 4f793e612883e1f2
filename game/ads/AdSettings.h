#pragma once
// The settings of the ads: the client's identifiers, the banner, and the sponsor screen's and
// the banner's timings.
#include "engine/services/Settings.h"

namespace hf {

extern const SettingRow kAdAppId, kAdBannerUnit, kAdInterstitialUnit, kAdRewardedUnit, kAdBanner,
    kAdCountdownSeconds, kAdBannerRetrySeconds;

}  // namespace hf
