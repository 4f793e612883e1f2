#pragma once
// The developer panel: the test-money and reset buttons. A reset button in a player's factory
// would be a trap, so the panel is only shown when the game runs with --debug.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/services/Settings.h"
#include "game/state/PartSchema.h"

namespace hf {

// `--debug` on the command line is `--set debug=true`.
inline constexpr SettingRow kDebug{"debug", SettingKind::Bool,
                                   "false", 0,
                                   0,       "shows the factory's developer panel (test and reset buttons)"};

struct DeveloperPanelPart {
    Handle<GameObject> DeveloperPanel;

    // Shown with the setting "debug" (set by --debug), hidden otherwise whatever the scene says.
    void ShowDeveloperPanel();

    static void Describe(PartBuilder<DeveloperPanelPart>& b);

protected:
    ~DeveloperPanelPart() = default;
    // What this part needs of the rest of the factory; the controller provides it.
    virtual World& FactoryWorld() = 0;
};

}  // namespace hf
