/*
 * Runs the sponsor screen that the ad client shows through its screen host. Awake registers the
 * component as that host and OnDestroy withdraws it. Showing starts the countdown, Update runs it
 * down and reveals the close button, and closing leads on to the reward panel.
 */
#include "game/ads/SponsorScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/ads/AdSettings.h"
#include "game/ads/UIManager.h"
#include "game/state/Looks.h"

namespace hf {

HF_DESCRIBE(SponsorScreen, b) {
    HF_FIELD(b, screen);
    HF_FIELD(b, countdownText);
    HF_FIELD(b, closeButton);
    HF_FIELD(b, remaining);
    HF_OP(b, ShowSponsorScreen);
    HF_OP(b, CloseSponsorScreen);
}

void SponsorScreen::Awake() {
    world().Ads().SetScreenHost(this);
}

void SponsorScreen::OnDestroy() {
    // Leaves the client no pointer to a destroyed component.
    world().Ads().SetScreenHost(nullptr);
}

void SponsorScreen::ShowSponsorScreen() {
    remaining = world().settings.GetFloat(kAdCountdownSeconds);
    if (Button* close = closeButton.Get()) {
        // Added at each showing and removed again in CloseSponsorScreen.
        close->AddListener(this, this, [this] { CloseSponsorScreen(); });
        close->gameObject().SetActive(remaining <= 0);
    }
    SetShown(screen, true);
}

void SponsorScreen::Update(float dt) {
    if (!Showing()) return;
    remaining = std::max(0.0f, remaining - dt);
    // Seconds rounded up; nothing once the countdown is over (0 stands for that).
    const int seconds = remaining > 0 ? static_cast<int>(std::ceil(remaining)) : 0;
    char digits[16];
    countdownShown_.Write(countdownText, {}, static_cast<uint32_t>(seconds),
                          [&] { return seconds > 0 ? DecimalDigits(seconds, digits) : std::string_view{}; });
    if (Button* close = closeButton.Get()) close->gameObject().SetActive(remaining <= 0);
}

bool SponsorScreen::Showing() const {
    return IsShown(screen);
}

void SponsorScreen::CloseSponsorScreen() {
    SetShown(screen, false);
    if (Button* close = closeButton.Get()) close->RemoveListener(this, this);
    // Nothing is paid here: the panel only opens, and collecting is a separate step.
    if (UIManager* m = UIManager::instance.Get(); m && m->RewardPanel) m->RewardPanel->SetActive(true);
}

}  // namespace hf
