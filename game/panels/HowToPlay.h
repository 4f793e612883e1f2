#pragma once
// The how-to-play panel, shown by itself on a first game until the player has closed it.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/state/PartSchema.h"

namespace hf {

struct HowToPlayPart {
    int32_t Howtoplay = 0;  // saved: 1 once the player has closed the panel
    Handle<GameObject> PopupHowtoPlay;

    void ShowOnFirstGame();
    void CloseHowtoplay();  // its close button: seen, not shown again on later entries

    static void Describe(ControllerBuilder& b);
};

}  // namespace hf
