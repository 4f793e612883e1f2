#pragma once
// The thin wrapper around the game-services client: it signs the player in when its scene
// starts and shows the outcome in its status label; its class-wide operations are how the
// rest of the game reaches the client without holding the component. Outcomes are logged or
// ignored; nothing waits for sign-in, and nothing is retried.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Controls.h"

namespace hf {

class PlayGameController final : public Component {
    HF_COMPONENT(PlayGameController)
public:
    Handle<Text> mainText;  // the status label

    void Start() override;
    void AuthenticateUser();

    static void UnlockAchievement(const std::string& id);
    static void IncrementAchievement(const std::string& id, int stepsToIncrement);
    static void ShowAchievementsUI();
    static void PostToLeaderboard(int32_t newScore);
    static void ShowLeaderboardUI();
};

}  // namespace hf
