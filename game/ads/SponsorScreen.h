#pragma once
// The sponsor screen stands for the rewarded video and, however it ends, shows the reward panel.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "engine/services/AdClient.h"
#include "engine/ui/Controls.h"
#include "game/state/Labels.h"

namespace hf {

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

private:
    FigureText countdownShown_;  // the whole seconds left, made into text when they change
};

}  // namespace hf
