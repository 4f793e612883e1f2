#pragma once
// Wallpapers and the devil sky: the shop that sells wallpapers 2 and 3 and chooses among the
// owned ones, the looks the frame tick shows for the chosen wallpaper, and the restoration of
// the shop at start-up.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/state/Looks.h"
#include "game/state/PartSchema.h"

namespace hf {

struct WallpaperRow {
    int number;  // names ChangeWallpaper1, ActiveButton1 ...
};
inline constexpr std::array<WallpaperRow, 3> kWallpapers{{{1}, {2}, {3}}};
// The two that are sold, both at one price; the first is owned from the start.
inline constexpr std::array<WallpaperRow, 2> kWallpapersForSale{{{2}, {3}}};
inline constexpr int32_t kWallpaperPrice = 50000;

struct WallpaperPart {
    std::vector<Handle<GameObject>> WallpaperBG;  // wallpaper i + 1 at entry i
    Handle<GameObject> WallpaperSkyBG;
    Handle<GameObject> IconDevilBottom;
    std::array<Handle<GameObject>, 2> UpgradeWallpaper;  // UpgradeWallpaper2, 3: buy buttons
    std::array<Handle<GameObject>, 2> ActiveWallpaper;   // ActiveWallpaper2, 3: once bought
    std::array<Handle<GameObject>, 3> ActiveButton;      // ActiveButton1 ...: in-use marks
    std::array<Handle<GameObject>, 3> ChangeButton;      // ChangeButton1 ...: choose buttons

    void BuyUpgradeWallpaper(const WallpaperRow& row);  // BuyUpgradeWallpaper2, 3
    void ChangeWallpaper(const WallpaperRow& row);      // ChangeWallpaper1 ... 3
    void CheckWallpaper();
    // Exactly one wallpaper shown (the first for a value out of range), and the devil sky and
    // icon while devil mode is on.
    void ShowWallpaperLooks();

    static void Describe(PartBuilder<WallpaperPart>& b);

private:
    void ShowInUse(int32_t chosen);
    LooksFrom<std::array<size_t, 2>> wallpaperLooks_;  // the wallpaper shown, the devil sky
};

}  // namespace hf
