#pragma once
// Rewarded ads: the ad manager loads a banner, an interstitial and the rewarded video when its
// scene starts; the sponsor screen stands for the video and, however it ends, shows the reward
// panel of the interface registry, whose collect button pays the reward once.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "engine/services/AdClient.h"
#include "engine/services/Settings.h"
#include "engine/ui/Controls.h"

namespace hf {

inline constexpr int32_t kAdReward = 1000;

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

    float bannerRetryIn = -1;  // seconds to the next banner request after a failure; <0: none

private:
    void HandleBannerADEventsCalled(int32_t subscribe);  // the console's form: 0 or 1
    std::string Unit(const SettingRow& row) const;
};

class UIManager final : public Component {
    HF_COMPONENT(UIManager)
public:
    static inline Handle<UIManager> instance;  // reads as empty once its scene is gone
    Handle<GameObject> RewardPanel;

    void Awake() override;
    // The reward may be collected only while the panel is shown; hiding it uses the reward up.
    static bool RewardOffered();
    static void UseReward();
};

class ReceiveMoney final : public Component {
    HF_COMPONENT(ReceiveMoney)
public:
    static inline Event GetMoneyADS;
    TemplateRef floatingPointsADS;

    void ReceiveReward();
    void Validate(const LoadContext& ctx) override;
};

// The local rewarded video: the game's own art, a tip and a countdown, then a close button; the
// back key (through the factory's back-key order) closes it at any time. Closing shows the
// reward panel.
class SponsorScreen final : public Component, public AdScreenHost {
    HF_COMPONENT(SponsorScreen)
public:
    Handle<GameObject> screen;
    Handle<Text> countdownText;
    Handle<Button> closeButton;
    float remaining = 0;

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;
    void ShowSponsorScreen() override;
    void CloseSponsorScreen();
    bool Showing() const;
};

// The settings of the ads.
extern const SettingRow kAdAppId, kAdBannerUnit, kAdInterstitialUnit, kAdRewardedUnit, kAdBanner,
    kAdCountdownSeconds, kAdBannerRetrySeconds;

}  // namespace hf
