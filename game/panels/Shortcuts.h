#pragma once
// The factory's keyboard shortcuts. Each key presses the button bound to its handler, as a
// player's click would, so a key never does what a button could not: while a popup covers the
// button, or the button is hidden, the key does nothing. A handler no button is bound to (save
// now) is called directly.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "game/state/PartSchema.h"

namespace hf {

struct ShortcutRow {
    std::string_view key;  // the window's lowercase key name
    bool ctrl;
    std::string_view binding;  // "Class.Operation", as a button binds it
    std::string_view label;    // as the shortcut lists show it
    std::string_view does;
};

inline constexpr std::array kShortcuts{
    ShortcutRow{"r", false, "GameController.OpenResearch", "R", "research"},
    ShortcutRow{"u", false, "GameController.OpenUpgrade", "U", "upgrades"},
    ShortcutRow{"h", false, "GameController.OpenHire", "H", "hire"},
    ShortcutRow{"p", false, "GameController.OpenReport", "P", "report"},
    ShortcutRow{"o", false, "GameController.OpenOption", "O", "options"},
    ShortcutRow{"m", false, "GameController.OpenMenu", "M", "the factory's menu"},
    ShortcutRow{"s", true, "GameController.SaveNow", "Ctrl+S", "save now"},
};

// Every shortcut, one a line ("R  research"), with the window's own keys (Esc, F11, Alt+Enter).
std::string ShortcutList();
// The same on one line, for the how-to-play panel: "Keys: R research, U upgrades, ...".
std::string ShortcutSummary();

struct ShortcutsPart {
    Handle<GameObject> SavedNote;  // "Saved", shown for a second after saving now
    Handle<Text> ShortcutKeysTMP;  // the keys on the how-to-play panel

    void ShowShortcutKeys();  // at the start: the panel's keys from the table
    float savedNoteLeft = 0;  // seconds the note stays

    void SaveNow();
    // Once per frame: the keys that went down this frame, then the note's second.
    void FollowShortcuts(float dt);

    static void Describe(PartBuilder<ShortcutsPart>& b);

private:
    void RunShortcut(const ShortcutRow& row);

protected:
    ~ShortcutsPart() = default;
    // What this part needs of the rest of the factory; the controller provides it.
    virtual World& FactoryWorld() = 0;
    virtual void SaveAllData() = 0;
};

}  // namespace hf
