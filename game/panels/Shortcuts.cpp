#include "game/panels/Shortcuts.h"

#include <vector>

#include "engine/scene/Codecs.h"
#include "engine/ui/Pointer.h"
#include "engine/world/World.h"

namespace hf {
namespace {

constexpr float kSavedNoteSeconds = 1;

// The window's own keys, which the game does not read but a player looks for in the list.
constexpr std::array<ShortcutRow, 3> kWindowKeys{{
    {"escape", false, "", "Esc", "back"},
    {"f11", false, "", "F11", "full screen"},
    {"return", false, "", "Alt+Enter", "full screen"},
}};

bool BindsTo(const Button& button, std::string_view binding) {
    for (const std::string& b : button.onClick)
        if (b == binding) return true;
    return false;
}

}  // namespace

std::string ShortcutList() {
    std::string out;
    auto line = [&out](const ShortcutRow& row) {
        // Pads the label to ten columns: "R" gets nine blanks, "Alt+Enter" one. A label over ten
        // characters would wrap the unsigned difference to a huge count.
        out +=
            std::string(row.label) + std::string(10 - row.label.size(), ' ') + std::string(row.does) + "\n";
    };
    for (const ShortcutRow& row : kShortcuts) line(row);
    for (const ShortcutRow& row : kWindowKeys) line(row);
    return out;
}

std::string ShortcutSummary() {
    std::string out = "Keys:";
    const char* sep = " ";
    auto add = [&](const ShortcutRow& row) {
        out += sep + std::string(row.label) + " " + std::string(row.does);
        sep = ", ";
    };
    for (const ShortcutRow& row : kShortcuts) add(row);
    for (const ShortcutRow& row : kWindowKeys) add(row);
    return out + ".";
}

void ShortcutsPart::Describe(PartBuilder<ShortcutsPart>& b) {
    HF_FIELD(b, SavedNote);
    HF_FIELD(b, ShortcutKeysTMP);
    HF_FIELD(b, savedNoteLeft);
    HF_OP(b, SaveNow);
}

void ShortcutsPart::ShowShortcutKeys() {
    if (ShortcutKeysTMP) ShortcutKeysTMP->text = ShortcutSummary();
}

void ShortcutsPart::SaveNow() {
    SaveAllData();
    savedNoteLeft = kSavedNoteSeconds;
    if (SavedNote) SavedNote->SetActive(true);
}

// The first button bound to the handler that a player could press now is clicked; when there
// are such buttons but none can be pressed, nothing happens.
void ShortcutsPart::RunShortcut(const ShortcutRow& row) {
    World& world = FactoryWorld();
    bool bound = false;
    for (Component* c : world.FindAll(Button::StaticType())) {
        Button& button = static_cast<Button&>(*c);
        if (!BindsTo(button, row.binding)) continue;
        bound = true;
        if (!CheckPress(world, button).Reachable()) continue;
        button.Click();
        return;
    }
    if (!bound) Bindings::Call(world, {std::string(row.binding)});
}

void ShortcutsPart::FollowShortcuts(float dt) {
    const Input& input = FactoryWorld().input;
    if (!input.keysDown.empty())  // most frames have no key going down
        for (const ShortcutRow& row : kShortcuts)
            if (input.GetKeyDown(row.key, row.ctrl)) RunShortcut(row);
    if (savedNoteLeft <= 0) return;
    savedNoteLeft -= dt;
    if (savedNoteLeft <= 0 && SavedNote) SavedNote->SetActive(false);
}

}  // namespace hf
