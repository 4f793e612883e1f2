#pragma once
// The game-services screens of the local client, drawn as panels of the game's own interface:
// the achievements (name, what to reach, progress, locked or unlocked with its date) and the
// leaderboard (best score, recent posts). Each closes by its button or by Esc (the back key).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Controls.h"

namespace hf {

// The achievements in the order the screen lists them.
struct AchievementEntry {
    int level;
    std::string_view name;  // "Level 10"
};
inline constexpr std::array<AchievementEntry, 10> kAchievementEntries{{
    {10, "Level 10"},
    {20, "Level 20"},
    {30, "Level 30"},
    {40, "Level 40"},
    {50, "Level 50"},
    {60, "Level 60"},
    {70, "Level 70"},
    {80, "Level 80"},
    {90, "Level 90"},
    {99, "Level 99"},
}};

class GameServicesScreens final : public Component, public ServicesScreenHost {
    HF_COMPONENT(GameServicesScreens)
public:
    Handle<GameObject> achievementsPanel;
    std::vector<Handle<Text>> achievementNames;   // one per entry: "Level 10: Reach level 10"
    std::vector<Handle<Text>> achievementStates;  // "40/100  locked", "100/100  unlocked 2026-12-24"
    std::vector<Handle<Image>> achievementIcons;  // the locked or the unlocked picture
    std::string lockedPicture;
    std::string unlockedPicture;
    Handle<GameObject> leaderboardPanel;
    Handle<Text> bestScoreText;
    std::vector<Handle<Text>> recentPostsText;  // newest first, one line each

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;
    void Validate(const LoadContext& ctx) override;

    void CloseAchievements();
    void CloseLeaderboard();

    // ServicesScreenHost
    void ShowAchievementsScreen() override;
    void ShowLeaderboardScreen(const std::string& leaderboard) override;

    // The two lines of an achievement, as the screen shows them.
    static std::string NameLine(const AchievementEntry& entry);
    static std::string StateLine(const AchievementProgress& progress);
};

}  // namespace hf
