#pragma once
// The review prompt: at the start of its scene, between the player's second and third return
// to the menu, the review flow is requested and, when the request succeeds, launched. The local
// review client shows ReviewPrompt, a small panel that never holds up play.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "engine/services/ReviewClient.h"
#include "engine/services/Settings.h"
#include "engine/ui/Controls.h"

namespace hf {
class Routine;

class InAppReview final : public Component {
    HF_COMPONENT(InAppReview)
public:
    void Start() override;

private:
    Routine RequestReview();
};

class ReviewPrompt final : public Component, public ReviewScreenHost {
    HF_COMPONENT(ReviewPrompt)
public:
    Handle<GameObject> panel;
    Handle<Button> rateButton;
    Handle<Button> notNowButton;

    void Awake() override;
    void OnDestroy() override;
    void ShowReviewPrompt() override;
    void Rate();  // opens the project page when one is set, then closes
    void NotNow();
};

// The project page the rate button opens; empty: the button only closes the panel.
extern const SettingRow kReviewPageURL;

}  // namespace hf
