#pragma once
// Wallpapers and the devil sky: the looks the frame tick shows for the chosen wallpaper, and
// the restoration of the wallpaper shop at start-up.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/state/PartSchema.h"

namespace hf {

struct WallpaperPart {
    std::vector<Handle<GameObject>> WallpaperBG;  // wallpaper i + 1 at entry i
    Handle<GameObject> WallpaperSkyBG;
    Handle<GameObject> IconDevilBottom;

    void CheckWallpaper();
    // Exactly one wallpaper shown (the first for a value out of range), and the devil sky and
    // icon while devil mode is on.
    void ShowWallpaperLooks();

    static void Describe(ControllerBuilder& b);
};

}  // namespace hf
