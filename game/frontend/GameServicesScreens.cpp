/*
 * Fills and shows the achievements and leaderboard panels for the game-services client. The
 * component registers itself as the client's screen host in Start and withdraws in OnDestroy; in
 * between, the Show methods read progress or standings from the client, write them into the labels
 * and then reveal the panel. The texts are a snapshot taken when a panel opens, since Update
 * handles only the back key.
 */
#include "game/frontend/GameServicesScreens.h"

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/frontend/GPGSIds.h"
#include "game/state/Looks.h"

namespace hf {
namespace {

void SetText(const Handle<Text>& label, std::string text) {
    // An empty handle is skipped, so a label that is gone does not stop the rest of a screen from
    // being filled.
    if (Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

HF_DESCRIBE(GameServicesScreens, b) {
    HF_FIELD(b, achievementsPanel);
    HF_FIELD(b, achievementNames);
    HF_FIELD(b, achievementStates);
    HF_FIELD(b, achievementIcons);
    HF_FIELD(b, lockedPicture);
    HF_FIELD(b, unlockedPicture);
    HF_FIELD(b, leaderboardPanel);
    HF_FIELD(b, bestScoreText);
    HF_FIELD(b, recentPostsText);
    HF_OP(b, CloseAchievements);
    HF_OP(b, CloseLeaderboard);
}

void GameServicesScreens::Validate(const LoadContext& ctx) {
    // The three lists are parallel: index i in each belongs to entry i of kAchievementEntries, so
    // their sizes must agree.
    const size_t n = kAchievementEntries.size();
    if (achievementNames.size() != n || achievementStates.size() != n || achievementIcons.size() != n)
        ctx.Fail("achievementNames, achievementStates and achievementIcons need " + std::to_string(n) +
                 " entries each");
}

void GameServicesScreens::Start() {
    world().Games().SetScreenHost(this);
}

void GameServicesScreens::OnDestroy() {
    // Clears the registration made in Start, so the client is not left with a pointer to a
    // destroyed component.
    world().Games().SetScreenHost(nullptr);
}

void GameServicesScreens::Update(float) {
    if (!world().input.backDown) return;
    // The screen on top goes first; one press closes one screen.
    if (IsShown(leaderboardPanel))
        CloseLeaderboard();
    else if (IsShown(achievementsPanel))
        CloseAchievements();
}

void GameServicesScreens::CloseAchievements() {
    SetShown(achievementsPanel, false);
}

void GameServicesScreens::CloseLeaderboard() {
    SetShown(leaderboardPanel, false);
}

std::string GameServicesScreens::NameLine(const AchievementEntry& entry) {
    return std::string(entry.name) + ": Reach level " + std::to_string(entry.level);
}

std::string GameServicesScreens::StateLine(const AchievementProgress& p) {
    std::string line = std::to_string(p.steps) + "/" + std::to_string(p.totalSteps) + "  ";
    return line + (p.Unlocked() ? "unlocked " + ServiceDate(p.unlockedAt) : std::string("locked"));
}

void GameServicesScreens::ShowAchievementsScreen() {
    // Must come before the loop: AchievementOfLevel returns the static fields, which hold only
    // placeholder names until the settings are loaded.
    GPGSIds::Load(world().settings);
    const GameServicesClient& games = world().Games();
    for (size_t i = 0; i < kAchievementEntries.size() && i < achievementNames.size(); ++i) {
        const AchievementEntry& entry = kAchievementEntries[i];
        const AchievementProgress p = games.Achievement(GPGSIds::AchievementOfLevel(entry.level));
        SetText(achievementNames[i], NameLine(entry));
        if (i < achievementStates.size()) SetText(achievementStates[i], StateLine(p));
        if (i < achievementIcons.size())
            if (Image* icon = achievementIcons[i].Get())
                icon->picture = p.Unlocked() ? unlockedPicture : lockedPicture;
    }
    SetShown(achievementsPanel, true);
}

void GameServicesScreens::ShowLeaderboardScreen(const std::string& leaderboard) {
    const LeaderboardStanding board = world().Games().Leaderboard(leaderboard);
    SetText(bestScoreText,
            board.best ? "Best score: " + std::to_string(board.best->score) : "No score posted yet");
    // Runs over the labels, not the posts. With five labels and two posts, the last three are set
    // to empty text, which wipes lines from an earlier showing; posts beyond the last label are
    // left out.
    for (size_t i = 0; i < recentPostsText.size(); ++i) {
        std::string line;
        if (i < board.recent.size())
            line = ServiceDate(board.recent[i].postedAt) + "    " + std::to_string(board.recent[i].score);
        SetText(recentPostsText[i], std::move(line));
    }
    SetShown(leaderboardPanel, true);
}

}  // namespace hf
