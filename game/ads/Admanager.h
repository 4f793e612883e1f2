#pragma once
// The ad manager: loads a banner, an interstitial and the rewarded video when its scene starts,
// and shows them on request.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "engine/services/AdClient.h"
#include "engine/services/Settings.h"
#include "engine/ui/Controls.h"
#include "game/state/Looks.h"

namespace hf {

class Admanager final : public Component {
    HF_COMPONENT(Admanager)
public:
    // Reads as empty once the manager's scene is gone.
    static inline Handle<Admanager> instance;
    std::string APP_ID;
    std::shared_ptr<BannerAd> bannerAD;
    std::shared_ptr<InterstitialAd> interstitalAd;
    RewardBasedVideoAd* rewardVideoAd = nullptr;
    Handle<GameObject> bannerStrip;  // the local banner, drawn while the banner is shown
    Handle<Button> watchButton;      // the no-money popup's way to a video, usable while one is loaded

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

    void RequestBanner();
    void RequestInterstitial();
    void RequestVideoAD();
    void Display_Banner();
    void Display_InterstitialAD();
    void Display_Reward_Video();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void HandleBannerADEvents(bool subscribe);

    static constexpr std::string_view kWatchCaption = "Watch a video";
    static constexpr std::string_view kNoVideoCaption = "No video yet";

    float bannerRetryIn = -1;  // seconds to the next banner request after a failure; <0: none

private:
    void ShowWatchButton();
    void HandleBannerADEventsCalled(int32_t subscribe);  // the console's form: 0 or 1
    std::string Unit(const SettingRow& row) const;
    bool bannerDrawn_ = true;      // the adBanner setting
    Handle<Button> captionsOn_;    // the button whose captions were last written, and for what
    LooksFrom<bool> captionsFor_;  // whether a video was loaded
};

}  // namespace hf
