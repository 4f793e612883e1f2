/*
 * Requests and shows banner, interstitial and rewarded ads, and turns a closed sponsor screen into
 * a money reward that is paid once. Admanager initializes the ad service and asks for all three
 * ads in Start; banner events come back through handlers that show the banner or arm the retry
 * Update counts down. SponsorScreen registers itself as the service's screen host and activates
 * the reward panel when it closes. That panel's active state is the only record of an unclaimed
 * reward: ReceiveMoney pays only while it is up, then hides it.
 */
#include "game/frontend/Ads.h"

#include <cmath>

#include "engine/core/Int32.h"
#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/state/GameController.h"
#include "game/state/Looks.h"

namespace hf {

namespace {

// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would otherwise be
// negative and fail the < 0x20 test. An empty identifier passes, since the loop never runs.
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
const SettingRow kAdCountdownSeconds{"adCountdownSeconds",
                                     SettingKind::Float,
                                     "5",
                                     0,
                                     60,
                                     "seconds the sponsor screen counts down before it can be closed"};
const SettingRow kAdBannerRetrySeconds{"adBannerRetrySeconds",
                                       SettingKind::Float,
                                       "30",
                                       0.5,
                                       3600,
                                       "seconds before a banner that failed to load is requested again"};

// ---------------------------------------------------------------- the ad manager

HF_DESCRIBE(Admanager, b) {
    HF_STATIC(b, instance);
    HF_FIELD(b, APP_ID);
    HF_FIELD(b, bannerStrip);
    HF_FIELD(b, bannerRetryIn);
    HF_OP(b, RequestBanner);
    HF_OP(b, RequestInterstitial);
    HF_OP(b, RequestVideoAD);
    HF_OP(b, Display_Banner);
    HF_OP(b, Display_InterstitialAD);
    HF_OP(b, Display_Reward_Video);
    HF_OP(b, HandleOnAdLoaded);
    HF_OP(b, HandleOnAdFailedToLoad);
    HF_OP(b, HandleOnAdOpened);
    HF_OP(b, HandleOnAdClosed);
    HF_OP(b, HandleOnAdLeavingApplication);
    // The schema operation takes a number, so it is bound to the wrapper that turns any nonzero
    // value into true.
    HF_OP_AS(b, HandleBannerADEvents, HandleBannerADEventsCalled);
}

std::string Admanager::Unit(const SettingRow& row) const {
    return world().settings.GetString(row);
}

void Admanager::Awake() {
    instance = this;
    APP_ID = Unit(kAdAppId);
}

void Admanager::OnEnable() {
    HandleBannerADEvents(true);
}

void Admanager::OnDisable() {
    HandleBannerADEvents(false);
}

void Admanager::OnDestroy() {
    HandleBannerADEvents(false);
}

void Admanager::Start() {
    world().Ads().Initialize(APP_ID);
    RequestBanner();
    RequestInterstitial();
    RequestVideoAD();
}

// A negative bannerRetryIn means no retry is pending. With the default of 30, a failed load is
// followed by a new request once about 30 seconds of frame time have been subtracted.
void Admanager::Update(float dt) {
    if (bannerRetryIn >= 0) {
        bannerRetryIn -= dt;
        if (bannerRetryIn <= 0) {
            // Cleared before the request: if the load fails during the call, the handler arms a
            // new wait, which clearing afterwards would wipe out.
            bannerRetryIn = -1;
            RequestBanner();
        }
    }
    // Worked out anew every frame, so a change of the setting or of the banner's state reaches the
    // strip without an event.
    if (GameObject* strip = bannerStrip.Get())
        strip->SetActive(world().settings.GetBool(kAdBanner) && bannerAD && bannerAD->Shown());
}

// The handlers go with each new banner and leave the one it replaces.
void Admanager::RequestBanner() {
    HandleBannerADEvents(false);
    bannerAD = world().Ads().CreateBanner(Unit(kAdBannerUnit));
    // While the manager is inactive the new banner stays without handlers; OnEnable attaches them
    // later. They go on before LoadAd, so a result reported during that call is not missed.
    if (IsActive()) HandleBannerADEvents(true);
    bannerAD->LoadAd(AdRequest{});
}

void Admanager::RequestInterstitial() {
    interstitalAd = world().Ads().CreateInterstitial(Unit(kAdInterstitialUnit));
    interstitalAd->LoadAd(AdRequest{});
}

void Admanager::RequestVideoAD() {
    // The service keeps the rewarded video and only its address is held here, whereas the banner
    // and the interstitial are created anew for each request.
    rewardVideoAd = &world().Ads().RewardedVideo();
    rewardVideoAd->LoadAd(AdRequest{}, Unit(kAdRewardedUnit));
}

void Admanager::Display_Banner() {
    if (bannerAD) bannerAD->Show();
}

void Admanager::Display_InterstitialAD() {
    if (interstitalAd && interstitalAd->IsLoaded()) interstitalAd->Show();
}

void Admanager::Display_Reward_Video() {
    if (rewardVideoAd && rewardVideoAd->IsLoaded())
        rewardVideoAd->Show();
    else
        world().log.Info("Rewarded ad not loaded");
}

void Admanager::HandleOnAdLoaded() {
    Display_Banner();
}

// Not at once: a banner that cannot load would be asked for again every frame.
void Admanager::HandleOnAdFailedToLoad() {
    bannerRetryIn = world().settings.GetFloat(kAdBannerRetrySeconds);
}

void Admanager::HandleOnAdOpened() {}

void Admanager::HandleOnAdClosed() {
    world().log.Info("HandleAdClosed event received");
}

void Admanager::HandleOnAdLeavingApplication() {
    world().log.Info("HandleAdLeavingApplication event received");
}

void Admanager::HandleBannerADEventsCalled(int32_t subscribe) {
    HandleBannerADEvents(subscribe != 0);
}

void Admanager::HandleBannerADEvents(bool subscribe) {
    // No banner exists until RequestBanner has run, so an OnEnable before that does nothing here
    // and RequestBanner does the attaching.
    if (!bannerAD) return;
    if (!subscribe) return bannerAD->Detach(this);
    BannerHandlers h;
    h.loaded = [this] { HandleOnAdLoaded(); };
    h.failedToLoad = [this] { HandleOnAdFailedToLoad(); };
    h.opening = [this] { HandleOnAdOpened(); };
    h.closed = [this] { HandleOnAdClosed(); };
    h.leavingApplication = [this] { HandleOnAdLeavingApplication(); };
    // The handlers capture this and are filed under it, so they must be detached before the
    // manager is destroyed; OnDestroy sees to that.
    bannerAD->Attach(this, std::move(h));
}

// ---------------------------------------------------------------- the registry and the reward

HF_DESCRIBE(UIManager, b) {
    HF_STATIC(b, instance);
    HF_FIELD(b, RewardPanel);
}

// A second registry while the first lives switches itself off and leaves its object in place.
void UIManager::Awake() {
    if (instance && !instance.Is(this)) {
        enabled = false;
        return;
    }
    instance = this;
}

// False when there is no registry, no panel or a hidden panel, so callers need no null checks of
// their own.
bool UIManager::RewardOffered() {
    const UIManager* m = instance.Get();
    return m && m->RewardPanel && m->RewardPanel->ActiveSelf();
}

void UIManager::UseReward() {
    if (UIManager* m = instance.Get(); m && m->RewardPanel) m->RewardPanel->SetActive(false);
}

HF_DESCRIBE(ReceiveMoney, b) {
    HF_EVENT(b, GetMoneyADS);
    HF_FIELD(b, floatingPointsADS);
    HF_OP(b, ReceiveReward);
}

void ReceiveMoney::ReceiveReward() {
    if (!UIManager::RewardOffered()) return world().log.Info("Rewarded ad not loaded");
    if (floatingPointsADS) world().Instantiate(floatingPointsADS, gameObject().WorldPosition());
    GetMoneyADS.Raise();  // before the money, so the counter pulses on the old figure
    AddWrapped(GameController::Money, kAdReward);
    // Hiding the panel spends the offer: a second call stops at the check on top, so kAdReward is
    // added once for each time the panel is shown.
    UIManager::UseReward();
}

void ReceiveMoney::Validate(const LoadContext& ctx) {
    if (!floatingPointsADS) ctx.Fail("floatingPointsADS must name a template");
}

// ---------------------------------------------------------------- the sponsor screen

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
    // The service was given a bare pointer to this screen, so it is cleared before the screen goes
    // away.
    world().Ads().SetScreenHost(nullptr);
}

void SponsorScreen::ShowSponsorScreen() {
    remaining = world().settings.GetFloat(kAdCountdownSeconds);
    if (Button* close = closeButton.Get()) {
        close->AddListener(this, this, [this] { CloseSponsorScreen(); });
        // Set here as well as in Update, so the button already has its right state when the screen
        // appears; a countdown of 0 lets it be closed at once.
        close->gameObject().SetActive(remaining <= 0);
    }
    SetShown(screen, true);
}

void SponsorScreen::Update(float dt) {
    if (!Showing()) return;
    remaining = std::max(0.0f, remaining - dt);
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; the text goes empty exactly when
    // the close button appears.
    if (Text* t = countdownText.Get())
        t->text = remaining > 0 ? std::to_string(static_cast<int>(std::ceil(remaining))) : "";
    if (Button* close = closeButton.Get()) close->gameObject().SetActive(remaining <= 0);
}

bool SponsorScreen::Showing() const {
    return IsShown(screen);
}

void SponsorScreen::CloseSponsorScreen() {
    SetShown(screen, false);
    if (Button* close = closeButton.Get()) close->RemoveListener(this, this);
    // Closing is what makes the reward available: RewardOffered reads this panel's state. Without
    // a registry or a panel the screen just closes and nothing is offered.
    if (UIManager* m = UIManager::instance.Get(); m && m->RewardPanel) m->RewardPanel->SetActive(true);
}

}  // namespace hf
