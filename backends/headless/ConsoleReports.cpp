// The console's commands about the scene's contents: buttons and the dump of every field.
#include <nlohmann/json.hpp>
#include <ostream>

#include "backends/headless/Address.h"
#include "backends/headless/Console.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Controls.h"
#include "engine/world/World.h"

namespace hf {

void Console::Press(const Args& a) {
    GameObject* o = world_.Find(a[0].text);
    if (!o) throw ScriptError("no object at path '" + a[0].text + "'");
    Button* b = o->Get<Button>();
    if (!b) throw ScriptError("object '" + a[0].text + "' has no Button");
    // A player cannot press a hidden or switched-off button; say so rather than pass in silence.
    if (!b->IsActive())
        out_ << "press " << a[0].text << ": the button is hidden, nothing happens\n";
    else if (!b->interactable)
        out_ << "press " << a[0].text << ": the button is not interactable, nothing happens\n";
    b->Click();
}

void Console::Buttons(const Args&) {
    for (Component* c : LiveInstances(world_, Button::StaticType())) {
        const Button& b = static_cast<const Button&>(*c);
        out_ << b.gameObject().Path() << ":";
        if (b.onClick.empty()) out_ << " (no bindings)";
        for (size_t i = 0; i < b.onClick.size(); ++i) out_ << (i ? ", " : " ") << b.onClick[i];
        if (!b.IsActive()) out_ << " [hidden]";
        if (!b.interactable) out_ << " [not interactable]";
        out_ << "\n";
    }
}

void Console::Dump(const Args&) {
    nlohmann::json components = nlohmann::json::array();
    for (Component* c : world_.AllComponents()) {
        if (!c || IsBeingRemoved(c->gameObject())) continue;
        nlohmann::json fields = nlohmann::json::object();
        for (const FieldInfo& f : c->Type().fields) {
            if (f.classWide) continue;
            f.codec->Dump(f.Address(c), fields[f.name]);
        }
        components.push_back(
            {{"object", c->gameObject().Path()}, {"type", c->Type().name}, {"fields", fields}});
    }
    nlohmann::json classWide = nlohmann::json::object();
    for (const auto& [name, type] : Types().All()) {
        nlohmann::json fields = nlohmann::json::object();
        for (const FieldInfo& f : type->fields)
            if (f.classWide) f.codec->Dump(f.staticAddress, fields[f.name]);
        if (!fields.empty()) classWide[name] = std::move(fields);
    }
    const nlohmann::json doc = {{"components", std::move(components)}, {"classWide", std::move(classWide)}};
    out_ << doc.dump(2) << "\n";
}

}  // namespace hf
