#include "game/ads/Admanager.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/ads/AdSettings.h"
#include "game/state/Looks.h"

namespace hf {

const TypeInfo& Admanager::StaticType() {
    static const TypeInfo t = [] {
        TypeBuilder<Admanager> b("Admanager");
        b.Static("instance", &Admanager::instance);
        b.Field("APP_ID", &Admanager::APP_ID);
        b.Field("bannerStrip", &Admanager::bannerStrip);
        b.Field("bannerRetryIn", &Admanager::bannerRetryIn);
        b.Op("RequestBanner", &Admanager::RequestBanner);
        b.Op("RequestInterstitial", &Admanager::RequestInterstitial);
        b.Op("RequestVideoAD", &Admanager::RequestVideoAD);
        b.Op("Display_Banner", &Admanager::Display_Banner);
        b.Op("Display_InterstitialAD", &Admanager::Display_InterstitialAD);
        b.Op("Display_Reward_Video", &Admanager::Display_Reward_Video);
        b.Op("HandleOnAdLoaded", &Admanager::HandleOnAdLoaded);
        b.Op("HandleOnAdFailedToLoad", &Admanager::HandleOnAdFailedToLoad);
        b.Op("HandleOnAdOpened", &Admanager::HandleOnAdOpened);
        b.Op("HandleOnAdClosed", &Admanager::HandleOnAdClosed);
        b.Op("HandleOnAdLeavingApplication", &Admanager::HandleOnAdLeavingApplication);
        b.Op("HandleBannerADEvents", &Admanager::HandleBannerADEventsCalled);
        return b.Build();
    }();
    return t;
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

void Admanager::Update(float dt) {
    if (bannerRetryIn >= 0) {
        bannerRetryIn -= dt;
        if (bannerRetryIn <= 0) {
            bannerRetryIn = -1;
            RequestBanner();
        }
    }
    if (GameObject* strip = bannerStrip.Get())
        strip->SetActive(world().settings.GetBool(kAdBanner) && bannerAD && bannerAD->Shown());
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
