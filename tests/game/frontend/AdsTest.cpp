// The sponsor reward on the factory scene: one watched video pays 1000 once, through either
// collect operation; with no live manager nothing pays. The banner strip of the menu, and its
// retry after a failed load.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/ui/Pointer.h"
#include "game/ads/AdReward.h"
#include "game/ads/AdSettings.h"
#include "game/ads/Admanager.h"
#include "game/ads/ReceiveMoney.h"
#include "game/ads/SponsorScreen.h"
#include "game/ads/UIManager.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

constexpr float kFrame = 0.5f;  // sums exactly: the 5 s countdown is 10 frames

class AdsTest : public StateTest {
protected:
    GameController& OpenGame(std::initializer_list<const char*> settings = {}) {
        NewRun(settings);
        prefs().SetInt("Howtoplay", 1);
        prefs().Commit();
        world().LoadSceneNow("Game");
        world().clock.SetFixedFrameTime(kFrame);
        Frames(1);
        return Controller();
    }
    void Call(std::string_view op) {
        const OpInfo* o = GameController::StaticType().FindOp(op);
        ASSERT_NE(o, nullptr) << op;
        o->call(&Controller());
    }
    bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
    // Opens the no-money popup, watches, and sits through the countdown to the close button.
    void WatchToTheEnd() {
        Call("OpenNoMoney");
        Call("WatchAds");
        Frames(10);
        ASSERT_TRUE(Shown("Canvas/SponsorScreen/Close"));
        Object("Canvas/SponsorScreen/Close").Get<Button>()->Click();
    }
    void CollectWithThePanelButton() { Object("Canvas/RewardPanel/Collect").Get<Button>()->Click(); }
    size_t FloatingAmounts() {
        size_t n = 0;
        for (const auto& o : world().Objects())
            if (o && o->name == "FloatingPointsADS") ++n;
        return n;
    }
};

TEST_F(AdsTest, OneWatchedVideoPaysOneThousandOnceThroughThePanelsButton) {
    OpenGame();
    SharedState::Money = 7;
    SharedState::EaringMoney = 40;
    int raised = 0;
    int32_t moneyWhenRaised = -1;
    ReceiveMoney::GetMoneyADS.Add(nullptr, &raised, [&] {
        ++raised;
        moneyWhenRaised = SharedState::Money;
    });

    Call("OpenNoMoney");
    Call("WatchAds");
    EXPECT_FALSE(Shown("Canvas/PopupNoMoney"));
    EXPECT_TRUE(Shown("Canvas/SponsorScreen"));
    Frames(9);  // the countdown: no way out but Esc yet
    EXPECT_FALSE(Shown("Canvas/SponsorScreen/Close"));
    EXPECT_FALSE(Shown("Canvas/RewardPanel"));
    Frames(1);
    ASSERT_TRUE(Shown("Canvas/SponsorScreen/Close"));
    Object("Canvas/SponsorScreen/Close").Get<Button>()->Click();
    EXPECT_FALSE(Shown("Canvas/SponsorScreen"));
    ASSERT_TRUE(Shown("Canvas/RewardPanel"));

    CollectWithThePanelButton();
    CollectWithThePanelButton();  // the panel is gone: the reward is used up
    EXPECT_EQ(SharedState::Money, 1007);
    EXPECT_EQ(SharedState::EaringMoney, 40);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(moneyWhenRaised, 7);  // raised before the money
    EXPECT_EQ(FloatingAmounts(), 1u);
    EXPECT_FALSE(Shown("Canvas/RewardPanel"));

    // The next video was asked for as soon as this one was shown: a second watch pays again.
    Frames(1);
    EXPECT_TRUE(Object("Canvas/PopupNoMoney/Watch").Get<Button>()->interactable);
    WatchToTheEnd();
    CollectWithThePanelButton();
    EXPECT_EQ(SharedState::Money, 2007);
    EXPECT_FALSE(world().log.Contains("Rewarded ad not loaded"));
    ReceiveMoney::GetMoneyADS.Remove(nullptr, &raised);
}

// While no video is loaded the button says so and cannot be pressed, rather than only closing
// the popup.
TEST_F(AdsTest, WithNoVideoLoadedTheWatchButtonSaysSoAndCannotBePressed) {
    struct Case {
        const char* setting;
        bool loaded;
        const char* caption;
    };
    for (const Case& c : {Case{"adRewardedUnitId=", false, "No video yet"},
                          Case{"adRewardedUnitId=local", true, "Watch a video"}}) {
        SCOPED_TRACE(c.setting);
        OpenGame({c.setting});
        Call("OpenNoMoney");
        Frames(1);
        const GameObject& watch = Object("Canvas/PopupNoMoney/Watch");
        EXPECT_EQ(watch.Get<Button>()->interactable, c.loaded);
        EXPECT_EQ(Object("Canvas/PopupNoMoney/Watch/Text").Get<Text>()->text, c.caption);
        EXPECT_EQ(CheckPress(world(), *watch.Get<Button>()).Reachable(), c.loaded);
        EndRun();
    }
}

TEST_F(AdsTest, TheControllersCollectPaysOnceWithNoEventAndNoFloatingAmount) {
    OpenGame();
    SharedState::Money = 0;
    int raised = 0;
    ReceiveMoney::GetMoneyADS.Add(nullptr, &raised, [&] { ++raised; });
    Call("ReceiveReward");  // nothing watched yet
    EXPECT_EQ(SharedState::Money, 0);
    WatchToTheEnd();
    Call("ReceiveReward");
    Call("ReceiveReward");
    EXPECT_EQ(SharedState::Money, 1000);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(FloatingAmounts(), 0u);
    EXPECT_FALSE(Shown("Canvas/RewardPanel"));
    ReceiveMoney::GetMoneyADS.Remove(nullptr, &raised);
}

TEST_F(AdsTest, EscEndsTheSponsorScreenEarlyAndThenCollectsTheReward) {
    OpenGame();
    SharedState::Money = 0;
    Call("WatchAds");
    Frames(2);
    world().input.backDown = true;
    world().Frame();
    EXPECT_FALSE(Shown("Canvas/SponsorScreen"));
    ASSERT_TRUE(Shown("Canvas/RewardPanel"));
    EXPECT_FALSE(Shown("Canvas/PopupMainMenu"));  // the key went to the sponsor screen alone
    EXPECT_EQ(SharedState::Money, 0);
    // Over the reward panel the back key collects, as the panel's only button does.
    world().input.backDown = true;
    world().Frame();
    EXPECT_EQ(SharedState::Money, 1000);
    EXPECT_FALSE(Shown("Canvas/RewardPanel"));
    EXPECT_FALSE(Shown("Canvas/PopupMainMenu"));
}

TEST_F(AdsTest, WithNoLiveManagerNothingShowsAndNothingPays) {
    OpenGame();
    SharedState::Money = 0;
    world().Destroy(Object("Admanager"));
    world().Destroy(Object("UIManager"));
    Frames(1);
    EXPECT_FALSE(Admanager::instance);
    EXPECT_FALSE(UIManager::instance);
    Call("OpenNoMoney");
    Call("WatchAds");
    EXPECT_FALSE(Shown("Canvas/PopupNoMoney"));
    EXPECT_FALSE(Shown("Canvas/SponsorScreen"));
    EXPECT_TRUE(world().log.Contains("Rewarded ad not loaded"));
    // A panel shown by other means pays nothing without its registry.
    Object("Canvas/RewardPanel").SetActive(true);
    Call("ReceiveReward");
    CollectWithThePanelButton();
    EXPECT_EQ(SharedState::Money, 0);
}

TEST_F(AdsTest, ASecondRegistryLeavesTheFirstInPlace) {
    OpenGame();
    UIManager* first = UIManager::instance.Get();
    ASSERT_NE(first, nullptr);
    GameObject& other = world().CreateObject("UIManager2");
    auto& second = static_cast<UIManager&>(other.Add(std::make_unique<UIManager>()));
    EXPECT_FALSE(second.enabled);
    EXPECT_TRUE(UIManager::instance.Is(first));
}

TEST_F(AdsTest, TheManagersReadAsGoneWithTheirScene) {
    OpenGame();
    ASSERT_TRUE(Admanager::instance && UIManager::instance);
    ASSERT_FALSE(Admanager::instance->bannerStrip);
    world().LoadSceneNow("Main");
    Frames(1);
    EXPECT_FALSE(UIManager::instance);
    // The menu has a manager of its own, the one with the banner strip (a pointer comparison
    // would not tell: the new one may be made where the old one was).
    ASSERT_TRUE(Admanager::instance);
    EXPECT_TRUE(Admanager::instance->bannerStrip);
}

class BannerTest : public StateTest {
protected:
    void OpenMenu(std::initializer_list<const char*> settings) {
        NewRun(settings).LoadSceneNow("Main");
        world().clock.SetFixedFrameTime(kFrame);
        Frames(1);
    }
};

TEST_F(BannerTest, TheStripShowsWhenTheBannerLoadsAndTheSettingTurnsItOff) {
    const struct {
        const char* setting;
        bool shown;
    } cases[] = {{"adBanner=true", true}, {"adBanner=false", false}};
    for (const auto& c : cases) {
        OpenMenu({c.setting});
        EXPECT_EQ(Object("Canvas/Banner").ActiveSelf(), c.shown) << c.setting;
        EndRun();
    }
}

TEST_F(BannerTest, AFailedBannerIsRequestedAgainAfterTheDelayWithOneSetOfHandlers) {
    OpenMenu({"adBannerUnitId=", "adBannerRetrySeconds=2"});
    Admanager* m = Admanager::instance.Get();
    ASSERT_NE(m, nullptr);
    const BannerAd* first = m->bannerAD.get();
    EXPECT_FLOAT_EQ(m->bannerRetryIn, 2.0f - kFrame);  // the frame that started it has counted
    Frames(2);
    EXPECT_EQ(m->bannerAD.get(), first);  // not yet
    Frames(1);
    EXPECT_NE(m->bannerAD.get(), first);  // replaced, failed again, waiting again
    EXPECT_FLOAT_EQ(m->bannerRetryIn, 2.0f);
    EXPECT_FALSE(Object("Canvas/Banner").ActiveSelf());
}

}  // namespace
}  // namespace hf::state_testing
