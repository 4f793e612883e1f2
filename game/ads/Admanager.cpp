#include "game/ads/Admanager.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/Controls.h"
#include "engine/world/World.h"
#include "game/ads/AdSettings.h"
#include "game/state/Looks.h"

namespace hf {

HF_DESCRIBE(Admanager, b) {
    HF_STATIC(b, instance);
    HF_FIELD(b, APP_ID);
    HF_FIELD(b, bannerStrip);
    HF_FIELD(b, bannerRetryIn);
    HF_FIELD(b, watchButton);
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
    HF_OP_AS(b, HandleBannerADEvents, HandleBannerADEventsCalled);
}

std::string Admanager::Unit(const SettingRow& row) const {
    return world().settings.GetString(row);
}

void Admanager::Awake() {
    instance = this;
    APP_ID = Unit(kAdAppId);
    bannerDrawn_ = world().settings.GetBool(kAdBanner);  // settings hold for the whole run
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

void Admanager::Update(float dt) {
    if (bannerRetryIn >= 0) {
        bannerRetryIn -= dt;
        if (bannerRetryIn <= 0) {
            bannerRetryIn = -1;
            RequestBanner();
        }
    }
    if (GameObject* strip = bannerStrip.Get())
        strip->SetActive(bannerDrawn_ && bannerAD && bannerAD->Shown());
    ShowWatchButton();
}

// The way to a video says whether there is one: pressed with none loaded, it would only close
// the popup.
void Admanager::ShowWatchButton() {
    Button* button = watchButton.Get();
    if (!button) return;
    const bool loaded = rewardVideoAd && rewardVideoAd->IsLoaded();
    button->interactable = loaded;
    // The captions change with the video's state (or another button), not in every frame.
    const bool sameButton = captionsOn_.Is(button);
    if (!captionsFor_.Changed(loaded) && sameButton) return;
    captionsOn_ = button;
    for (GameObject* child : button->gameObject().Children())
        if (Text* caption = child->Get<Text>()) {
            const std::string_view wanted = loaded ? kWatchCaption : kNoVideoCaption;
            if (caption->text != wanted) caption->text = wanted;
        }
}

// The handlers go with each new banner and leave the one it replaces.
void Admanager::RequestBanner() {
    HandleBannerADEvents(false);
    bannerAD = world().Ads().CreateBanner(Unit(kAdBannerUnit));
    if (IsActive()) HandleBannerADEvents(true);
    bannerAD->LoadAd(AdRequest{});
}

void Admanager::RequestInterstitial() {
    interstitalAd = world().Ads().CreateInterstitial(Unit(kAdInterstitialUnit));
    interstitalAd->LoadAd(AdRequest{});
}

void Admanager::RequestVideoAD() {
    rewardVideoAd = &world().Ads().RewardedVideo();
    rewardVideoAd->LoadAd(AdRequest{}, Unit(kAdRewardedUnit));
}

void Admanager::Display_Banner() {
    if (bannerAD) bannerAD->Show();
}

void Admanager::Display_InterstitialAD() {
    if (interstitalAd && interstitalAd->IsLoaded()) interstitalAd->Show();
}

// The next video is asked for as soon as one is shown, so the button works more than once a
// visit.
void Admanager::Display_Reward_Video() {
    if (rewardVideoAd && rewardVideoAd->IsLoaded()) {
        rewardVideoAd->Show();
        RequestVideoAD();
    } else {
        world().log.Info("Rewarded ad not loaded");
    }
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
    if (!bannerAD) return;
    if (!subscribe) return bannerAD->Detach(this);
    BannerHandlers h;
    h.loaded = [this] { HandleOnAdLoaded(); };
    h.failedToLoad = [this] { HandleOnAdFailedToLoad(); };
    h.opening = [this] { HandleOnAdOpened(); };
    h.closed = [this] { HandleOnAdClosed(); };
    h.leavingApplication = [this] { HandleOnAdLeavingApplication(); };
    bannerAD->Attach(this, std::move(h));
}

}  // namespace hf
