/*
 * Requests and launches the review flow in a routine that polls once per frame, and provides the
 * panel that can act as the flow's screen. InAppReview drives the client, while ReviewPrompt
 * registers as its screen host from Awake to OnDestroy. The buttons' listeners live only as long
 * as the panel is open.
 */
#include "game/frontend/InAppReview.h"

#include "engine/core/Routine.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/state/Looks.h"
#include "game/state/SharedState.h"

namespace hf {

const SettingRow kReviewPageURL{
    "reviewPageURL",
    SettingKind::Text,
    "",
    0,
    0,
    "http or https address the review prompt's rate button opens; empty: it only closes",
    &WebAddressOrEmpty};

HF_DESCRIBE(InAppReview, b) {}

void InAppReview::Start() {
    StopAllRoutines();
    // Only the exact value 2 starts the flow; lower and higher counts both return here.
    if (SharedState::CheckReview != 2) return;
    StartRoutine(RequestReview());
}

// A failed request ends the routine silently; the launch's outcome is not examined.
Routine InAppReview::RequestReview() {
    ReviewClient& client = world().Reviews();
    const auto request = client.RequestReviewFlow();
    while (!request->done) co_await NextFrame{};
    if (request->error != 0) co_return;
    const auto launch = client.LaunchReviewFlow(request->info);
    while (!launch->done) co_await NextFrame{};
}

HF_DESCRIBE(ReviewPrompt, b) {
    HF_FIELD(b, panel);
    HF_FIELD(b, rateButton);
    HF_FIELD(b, notNowButton);
    HF_OP(b, ShowReviewPrompt);
    HF_OP(b, Rate);
    HF_OP(b, NotNow);
}

void ReviewPrompt::Awake() {
    world().Reviews().SetScreenHost(this);
}

void ReviewPrompt::OnDestroy() {
    world().Reviews().SetScreenHost(nullptr);
}

void ReviewPrompt::ShowReviewPrompt() {
    // Each listener added here is removed in NotNow, so opening the panel again does not stack a
    // second one.
    if (Button* rate = rateButton.Get()) rate->AddListener(this, this, [this] { Rate(); });
    if (Button* notNow = notNowButton.Get()) notNow->AddListener(this, this, [this] { NotNow(); });
    SetShown(panel, true);
}

void ReviewPrompt::Rate() {
    const std::string page = world().settings.GetString(kReviewPageURL);
    if (!page.empty()) world().app.OpenURL(page);
    // Both buttons end here, so hiding the panel and removing the listeners happens in one place,
    // whether or not a page was opened.
    NotNow();
}

void ReviewPrompt::NotNow() {
    SetShown(panel, false);
    if (Button* rate = rateButton.Get()) rate->RemoveListener(this, this);
    if (Button* notNow = notNowButton.Get()) notNow->RemoveListener(this, this);
}

}  // namespace hf
