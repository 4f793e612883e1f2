#pragma once
// Time away: the factory runs on while the game is closed. Every save stores the time of the
// save; when the factory scene starts and that time lies in the past, the factory is first
// played forward for the time away (at most `offlineHours`), with its own components, frame
// order and fixed step, as if the window had stayed open with no one at it but a player who
// taps each pest as it comes and buys nothing. The frames are played in slices between the
// window's frames (engine/world/FastForward.h) under a progress bar with a Skip button; then
// the welcome-back panel says how long the factory ran and what it made.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/services/ProgressTransfer.h"
#include "engine/services/Settings.h"
#include "engine/ui/Controls.h"
#include "game/state/PartSchema.h"
#include "game/state/SaveData.h"

namespace hf {

class Prefs;

inline constexpr SettingRow kOfflineHours{
    "offlineHours",
    SettingKind::Float,
    "12",
    0,
    168,
    "hours at most that the factory plays on while the game is closed; 0 turns it off (the "
    "options' switch)"};
// Scripts and tests read no wall clock: their time away is given (also the console's `away`).
inline constexpr SettingRow kAwaySeconds{
    "awaySeconds",
    SettingKind::Int,
    "-1",
    -1,
    31536000,
    "seconds away played at the run's first entry into the factory instead of the clock's; "
    "-1: the clock's (a run without a window has none)"};

// The time of the last save is stored under kSaveTimeKey (game/state/SaveData.h) in whole
// seconds since this moment, 2024-01-01 00:00 UTC, so it fits the store's 32 bits until 2092.
inline constexpr int64_t kSaveTimeEpoch = 1704067200;  // 2024-01-01 00:00 UTC in Unix seconds
// Shorter times away play nothing and show nothing.
inline constexpr double kLeastTimeAway = 60;
// The played frames' step: the game's 60 frames a second.
inline constexpr float kTimeAwayStep = 1.0f / 60;

// What a time away made, each the difference of the progress before and after it.
struct AwayFigures {
    int32_t seconds = 0;  // played
    int32_t money = 0, score = 0, honey = 0, productsSold = 0, levels = 0, milestones = 0, pestsTapped = 0;
};
// The welcome panel's rows: the figures beside their names, one label each.
// The welcome panel's rows (the name beside it is the scene's), and the controller's field
// that keeps each figure for the console.
struct AwayFigureRow {
    std::string_view field;
    int32_t AwayFigures::*figure;
    bool gain;  // a gain in the progress, shown with its sign ("+1200"); else a count
};
inline constexpr std::array kAwayFigureRows{
    AwayFigureRow{"awayMoney", &AwayFigures::money, true},
    AwayFigureRow{"awayScore", &AwayFigures::score, true},
    AwayFigureRow{"awayHoney", &AwayFigures::honey, true},
    AwayFigureRow{"awayProductsSold", &AwayFigures::productsSold, false},
    AwayFigureRow{"awayLevels", &AwayFigures::levels, true},
    AwayFigureRow{"awayMilestones", &AwayFigures::milestones, false},
    AwayFigureRow{"awayPestsTapped", &AwayFigures::pestsTapped, false},
};

// "2 h 05 min", "12 min", "1 min".
std::string AwayDuration(int32_t seconds);

// The time of the last save, in seconds since 1970; none when it is missing or damaged (not a
// whole number, or before the game's epoch).
std::optional<int64_t> StoredSaveTime(const Prefs& prefs);
void StoreSaveTime(Prefs& prefs, int64_t unixSeconds);

struct TimeAwayPart {
    Handle<GameObject> PopupTimeAway;              // while it plays: the bar and Skip
    Handle<Image> TimeAwayBar;                     // filled as far as it has played
    Handle<Text> TimeAwayTMP;                      // "Playing 1 h 10 min of 2 h ..."
    Handle<GameObject> PopupWelcomeBack;           // afterwards: what it made, closed by OK or Esc
    Handle<Text> WelcomeBackTMP;                   // "Your factory ran for 2 h 05 min."
    std::vector<Handle<Text>> WelcomeBackFigures;  // one per row of kAwayFigureRows
    Handle<Text> OfflineSwitchTMP;                 // the options' switch: "Time away: on (12 h)"
    AwayFigures away;                              // the last time away's figures

    // At the end of the start-up: plays the time away, if there is one.
    void BeginTimeAway();
    void SkipTimeAway();      // keeps what has been played
    void CloseWelcomeBack();  // OK, or the back key
    void ToggleTimeAway();    // the options' switch
    void ShowTimeAwaySwitch();

    static void Describe(PartBuilder<TimeAwayPart>& b);

protected:
    ~TimeAwayPart() = default;
    virtual World& FactoryWorld() = 0;
    virtual void SaveAllData() = 0;
    virtual int32_t MilestonesGranted() const = 0;  // the getLv flags that are 1
    virtual Tracked* Owner() = 0;                   // the component, for listeners

private:
    double TimeAwaySeconds();
    void EndTimeAway();
    void ShowProgress();
    AwayFigures Snapshot() const;
    void ListenToProducts(bool on);
    AwayFigures before_;
    int32_t productsSold_ = 0, pestsTapped_ = 0;
};

}  // namespace hf
