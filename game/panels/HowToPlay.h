#pragma once
// The how-to-play panel, shown by itself on a first game until the player has closed it, with
// its four pages.
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "game/state/PartSchema.h"

namespace hf {

struct HowToPlayPageRow {
    int number;  // names OpenHowtoplayPage1 and PopupHowtoPlayPage1
};
inline constexpr std::array<HowToPlayPageRow, 4> kHowToPlayPages{{{1}, {2}, {3}, {4}}};

struct HowToPlayPart {
    int32_t Howtoplay = 0;  // saved: 1 once the player has closed the panel
    Handle<GameObject> PopupHowtoPlay;
    std::array<Handle<GameObject>, kHowToPlayPages.size()> PopupHowtoPlayPage;
    Handle<Text> HowtoPlayPageTMP;  // "2 / 4": the page shown of how many

    void ShowOnFirstGame();
    void CloseHowtoplay();  // its close button: seen, not shown again on later entries
    // The panel with this page alone; the first page is opened from the factory's menu,
    // which it closes.
    void OpenHowtoplayPage(const HowToPlayPageRow& page);

    static void Describe(PartBuilder<HowToPlayPart>& b);

protected:
    ~HowToPlayPart() = default;
    // What this part needs of the rest of the factory; the controller provides it.
    virtual void HideMainMenu() = 0;  // the factory's own menu
};

}  // namespace hf
