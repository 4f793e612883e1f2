#include "game/panels/Wallpapers.h"

#include "engine/scene/Codecs.h"
#include "game/state/GameController.h"
#include "game/state/Looks.h"

namespace hf {

void WallpaperPart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, WallpaperBG);
    HF_FIELD(b, WallpaperSkyBG);
    HF_FIELD(b, IconDevilBottom);
    HF_OP(b, CheckWallpaper);
}

// Restoring the wallpaper shop to what has been bought.
void WallpaperPart::CheckWallpaper() {}

void WallpaperPart::ShowWallpaperLooks() {
    const int32_t chosen = SharedState::Wallpaper;
    ShowOne(WallpaperBG, chosen == 2 || chosen == 3 ? static_cast<size_t>(chosen - 1) : 0);
    const bool devil = SharedState::WallpaperSky == 1;
    SetShown(WallpaperSkyBG, devil);
    SetShown(IconDevilBottom, devil);
}

}  // namespace hf
