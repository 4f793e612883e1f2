// The review prompt: asked at the menu's start only while the player's returns stand at 2,
// never holding up play; a failed request launches nothing; rate opens only a web address.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "engine/services/ReviewClient.h"
#include "game/frontend/InAppReview.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

// Requests finish when the test answers them, with `error`; launches are counted.
class ScriptedReviews final : public ReviewClient {
public:
    // Answer copies this into the request, so it has to be set before Answer is called. Zero means
    // success; the tests use 3 as a failure.
    int error = 0;
    int requests = 0, launches = 0;
    // Shared with the caller of RequestReviewFlow, so what Answer writes here is what the caller
    // sees when it next polls. It is null until the first request, and Answer must not be called
    // before then.
    std::shared_ptr<ReviewRequest> pending;
    std::shared_ptr<ReviewRequest> RequestReviewFlow() override {
        ++requests;
        pending = std::make_shared<ReviewRequest>();
        return pending;
    }
    void Answer() {
        pending->error = error;
        pending->done = true;
    }
    std::shared_ptr<ReviewLaunch> LaunchReviewFlow(const ReviewInfo&) override {
        ++launches;
        // Already done when returned, so the caller has no second wait and a test needs to answer
        // the request alone.
        auto l = std::make_shared<ReviewLaunch>();
        l->done = true;
        return l;
    }
    void SetScreenHost(ReviewScreenHost*) override {}
};

class ReviewPromptTest : public StateTest {
protected:
    // Builds the Runtime here because the review client and the settings have to be in the options
    // before it is constructed. The client is passed as a plain pointer and stays the test's own,
    // so it must outlive the run.
    void OpenMenu(int32_t returns, std::initializer_list<const char*> settings = {},
                  ReviewClient* client = nullptr) {
        // The old run is destroyed first, since the new one uses the same data folder and audio
        // device.
        run_.reset();
        RuntimeOptions o;
        o.assets = HF_SOURCE_ASSETS;
        o.dataDir = data_.Path();
        o.echoLog = false;
        o.reviews = client;
        for (const char* s : settings) o.settings.SetFromArgument(s);
        run_ = std::make_unique<Runtime>(o, audio_);
        // With the opener off, pressing Rate starts no browser, and the tests look for the address
        // in the log.
        run_->app.SetOpenerEnabled(false);
        world().clock.SetFixedFrameTime(0.5f);
        // Set before the scene loads, because the menu decides at its start whether to ask.
        SharedState::CheckReview = returns;
        world().LoadSceneNow("Main");
        Frames(2);
    }
    bool PromptShown() { return Object("Canvas/ReviewPanel").ActiveSelf(); }
};

TEST_F(ReviewPromptTest, AskedAtTheSecondReturnOnlyAndPlayGoesOn) {
    const struct {
        int32_t returns;
        bool asked;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}};
    // The rows on both sides of 2 show that the count is compared for equality: 3 no longer asks,
    // as it would with a lower limit.
    for (const auto& c : cases) {
        OpenMenu(c.returns);
        EXPECT_EQ(PromptShown(), c.asked) << c.returns;
        // The menu still answers while the prompt is up.
        Object("Canvas/Options").Get<Button>()->Click();
        EXPECT_TRUE(Object("Canvas/PopupOption").ActiveSelf()) << c.returns;
        EndRun();
    }
}

TEST_F(ReviewPromptTest, TheRequestIsPolledEachFrameAndAFailureLaunchesNothing) {
    const struct {
        int error;
        int launches;
    } cases[] = {{0, 1}, {3, 0}};
    for (const auto& c : cases) {
        ScriptedReviews client;
        client.error = c.error;
        OpenMenu(2, {}, &client);
        // Two frames have passed with the request unanswered, and it has been made once: waiting
        // means looking at the same request again, not sending another.
        EXPECT_EQ(client.requests, 1);
        EXPECT_EQ(client.launches, 0);  // still waiting
        client.Answer();
        Frames(2);
        EXPECT_EQ(client.requests, 1) << c.error;
        EXPECT_EQ(client.launches, c.launches) << c.error;
        // Ends the run while the client, local to this pass of the loop, still exists.
        EndRun();
    }
}

TEST_F(ReviewPromptTest, RateOpensTheProjectPageWhenSetAndAlwaysCloses) {
    const struct {
        const char* setting;
        bool opens;
    } cases[] = {{"reviewPageURL=https://example.org/honey", true}, {"reviewPageURL=", false}};
    // The panel has to close in both rows, while the address is logged only in the row that sets
    // one.
    for (const auto& c : cases) {
        OpenMenu(2, {c.setting});
        ASSERT_TRUE(PromptShown());
        Object("Canvas/ReviewPanel/Rate").Get<Button>()->Click();
        EXPECT_FALSE(PromptShown()) << c.setting;
        EXPECT_EQ(world().log.Contains("Open address: https://example.org/honey"), c.opens) << c.setting;
        EndRun();
    }
    OpenMenu(2);
    Object("Canvas/ReviewPanel/NotNow").Get<Button>()->Click();
    EXPECT_FALSE(PromptShown());
}

TEST(ReviewPromptSettings, OnlyAWebAddressIsAcceptedAsTheProjectPage) {
    std::string why;
    ASSERT_NE(kReviewPageURL.check, nullptr);
    EXPECT_TRUE(kReviewPageURL.check("https://example.org", why));
    // Empty is accepted because it means no page is set, the case in which Rate just closes the
    // panel.
    EXPECT_TRUE(kReviewPageURL.check("", why));
    EXPECT_FALSE(kReviewPageURL.check("file:///etc/passwd", why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace hf::state_testing
