/*
 * Plays the parts of an ad service and a review service inside the game, with no network. An ad
 * counts as loaded when its unit id is not empty, and requests are finished by the time the call
 * returns. What the player sees is left to the screen hosts set on the clients; without a host the
 * calls still complete, but show nothing.
 */
#include <map>

#include "engine/services/AdClient.h"
#include "engine/services/ReviewClient.h"

namespace hf {

namespace {

class LocalBanner final : public BannerAd {
public:
    explicit LocalBanner(std::string unitId) : unitId_(std::move(unitId)) {}
    void LoadAd(const AdRequest&) override {
        loaded_ = !unitId_.empty();
        // The event runs inside LoadAd, so handlers must be attached before the call to hear of
        // it.
        Raise(loaded_ ? &BannerHandlers::loaded : &BannerHandlers::failedToLoad);
    }
    // Showing before a successful load leaves the banner hidden, and loading alone does not show
    // it.
    void Show() override { shown_ = loaded_; }
    bool Shown() const override { return shown_; }
    void Attach(const void* owner, BannerHandlers handlers) override {
        // An owner has one set of handlers; attaching again replaces the earlier set.
        handlers_[owner] = std::move(handlers);
    }
    void Detach(const void* owner) override { handlers_.erase(owner); }

private:
    // Takes the event as a pointer to a member of BannerHandlers and calls it for each owner that
    // has set it.
    void Raise(std::function<void()> BannerHandlers::*event) {
        // A copy: a handler may attach or detach while the event runs.
        const auto handlers = handlers_;
        for (const auto& [owner, h] : handlers)
            if (h.*event) (h.*event)();
    }
    std::string unitId_;
    bool loaded_ = false;
    bool shown_ = false;
    std::map<const void*, BannerHandlers> handlers_;
};

// Loaded and never shown by the game; showing it uses it up.
class LocalInterstitial final : public InterstitialAd {
public:
    explicit LocalInterstitial(std::string unitId) : unitId_(std::move(unitId)) {}
    void LoadAd(const AdRequest&) override { loaded_ = !unitId_.empty(); }
    bool IsLoaded() const override { return loaded_; }
    void Show() override { loaded_ = false; }

private:
    std::string unitId_;
    bool loaded_ = false;
};

class LocalRewardedVideo final : public RewardBasedVideoAd {
public:
    void LoadAd(const AdRequest&, const std::string& unitId) override { loaded_ = !unitId.empty(); }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) return;
        // Used up before the host is called, so a load started from the sponsor screen is not
        // undone here. Without a host the video is used up all the same.
        loaded_ = false;
        if (host_) host_->ShowSponsorScreen();
    }
    AdScreenHost* host_ = nullptr;

private:
    bool loaded_ = false;
};

class LocalAdClient final : public AdClient {
public:
    void Initialize(const std::string&) override {}
    std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId) override {
        return std::make_shared<LocalBanner>(unitId);
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
        return std::make_shared<LocalInterstitial>(unitId);
    }
    // The one video belongs to the client, so the reference is good only while the client lives.
    RewardBasedVideoAd& RewardedVideo() override { return video_; }
    void SetScreenHost(AdScreenHost* host) override { video_.host_ = host; }

private:
    LocalRewardedVideo video_;
};

class LocalReviewClient final : public ReviewClient {
public:
    std::shared_ptr<ReviewRequest> RequestReviewFlow() override {
        auto r = std::make_shared<ReviewRequest>();
        // Already done when handed out, so a caller that polls the request goes on at once. The
        // ids count 1, 2, 3 over the life of the client.
        r->done = true;
        r->info.id = ++requests_;
        return r;
    }
    std::shared_ptr<ReviewLaunch> LaunchReviewFlow(const ReviewInfo&) override {
        if (host_) host_->ShowReviewPrompt();
        auto l = std::make_shared<ReviewLaunch>();
        // Done means that the flow has ended, not that a prompt was seen: it is set without a host
        // too.
        l->done = true;
        return l;
    }
    void SetScreenHost(ReviewScreenHost* host) override { host_ = host; }

private:
    ReviewScreenHost* host_ = nullptr;
    int requests_ = 0;
};

}  // namespace

std::unique_ptr<AdClient> MakeLocalAdClient() {
    return std::make_unique<LocalAdClient>();
}

std::unique_ptr<ReviewClient> MakeLocalReviewClient() {
    return std::make_unique<LocalReviewClient>();
}

}  // namespace hf
