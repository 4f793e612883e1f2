#pragma once
// The ad client: initialisation, a banner, an interstitial and the shared rewarded video, each
// loaded with a request and shown when loaded. The game talks to this interface only; the local
// client (MakeLocalAdClient) needs no network and tracks nothing: its banner is a strip the game
// draws, its rewarded video a sponsor screen the game draws through an AdScreenHost.
#include <functional>
#include <memory>
#include <string>

namespace hf {

struct AdRequest {};  // a default request: nothing set

// The five banner events; an empty member is not called.
struct BannerHandlers {
    std::function<void()> loaded, failedToLoad, opening, closed, leavingApplication;
};

class AdScreenHost {
public:
    virtual ~AdScreenHost() = default;
    virtual void ShowSponsorScreen() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual bool Shown() const = 0;
    // Handlers are kept per owner; attaching again replaces them.
    virtual void Attach(const void* owner, BannerHandlers handlers) = 0;
    virtual void Detach(const void* owner) = 0;
};

class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdClient {
public:
    virtual ~AdClient() = default;
    virtual void Initialize(const std::string& appId) = 0;
    // A standard-size banner at the bottom of the screen.
    virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual RewardBasedVideoAd& RewardedVideo() = 0;
    // nullptr: no host (the rewarded video shows nothing).
    virtual void SetScreenHost(AdScreenHost* host) = 0;
};

// The local client. An ad with an empty unit identifier fails to load (the banner raises its
// failure event); a rewarded video is used up by showing it.
std::unique_ptr<AdClient> MakeLocalAdClient();

}  // namespace hf
