#include "game/panels/Wallpapers.h"

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "game/feedback/Sounds.h"
#include "game/state/Looks.h"
#include "game/state/SharedState.h"

namespace hf {
namespace {

int32_t& Bought(const WallpaperRow& row) {
    return row.number == 2 ? SharedState::Wallpaperbuy2 : SharedState::Wallpaperbuy3;
}
size_t ForSale(const WallpaperRow& row) {
    return static_cast<size_t>(row.number - 2);
}

}  // namespace

void WallpaperPart::Describe(PartBuilder<WallpaperPart>& b) {
    HF_FIELD(b, WallpaperBG);
    HF_FIELD(b, WallpaperSkyBG);
    HF_FIELD(b, IconDevilBottom);
    HF_NUMBERED(b, UpgradeWallpaper, kWallpapersForSale);
    HF_NUMBERED(b, ActiveWallpaper, kWallpapersForSale);
    HF_NUMBERED(b, ActiveButton, kWallpapers);
    HF_NUMBERED(b, ChangeButton, kWallpapers);
    HF_NUMBERED_OPS(b, BuyUpgradeWallpaper, kWallpapersForSale);
    HF_NUMBERED_OPS(b, ChangeWallpaper, kWallpapers);
    HF_OP(b, CheckWallpaper);
}

// Exactly the price buys it and leaves nothing.
void WallpaperPart::BuyUpgradeWallpaper(const WallpaperRow& row) {
    if (SharedState::Money < kWallpaperPrice) {
        SoundNomoney::PlaySoundNomoney();
        return;
    }
    AddWrapped(SharedState::Money, -kWallpaperPrice);
    SetShown(UpgradeWallpaper[ForSale(row)], false);
    SetShown(ActiveWallpaper[ForSale(row)], true);
    Bought(row) = 1;
    ChangeWallpaper(row);
    SoundBuyManager::PlaySoundBuy();
}

// No ownership test: the choose buttons of 2 and 3 sit inside what shows once they are bought.
void WallpaperPart::ChangeWallpaper(const WallpaperRow& row) {
    SharedState::Wallpaper = row.number;
    ShowInUse(row.number);
}

void WallpaperPart::ShowInUse(int32_t chosen) {
    for (size_t i = 0; i < kWallpapers.size(); ++i) {
        const bool inUse = kWallpapers[i].number == chosen;
        SetShown(ActiveButton[i], inUse);
        SetShown(ChangeButton[i], !inUse);
    }
}

// Restoring the wallpaper shop to what has been bought. The marks follow the loaded choice
// too, or the shop would call wallpaper 1 in use while another is on screen.
void WallpaperPart::CheckWallpaper() {
    for (const WallpaperRow& row : kWallpapersForSale) {
        if (Bought(row) != 1) continue;
        SetShown(UpgradeWallpaper[ForSale(row)], false);
        SetShown(ActiveWallpaper[ForSale(row)], true);
    }
    const int32_t chosen = SharedState::Wallpaper;
    ShowInUse(chosen == 2 || chosen == 3 ? chosen : 1);
}

void WallpaperPart::ShowWallpaperLooks() {
    const int32_t chosen = SharedState::Wallpaper;
    const size_t shown = chosen == 2 || chosen == 3 ? static_cast<size_t>(chosen - 1) : 0;
    const bool devil = SharedState::WallpaperSky == 1;
    if (!wallpaperLooks_.Changed({shown, devil ? 1u : 0u})) return;
    ShowOne(WallpaperBG, shown);
    SetShown(WallpaperSkyBG, devil);
    SetShown(IconDevilBottom, devil);
}

}  // namespace hf
