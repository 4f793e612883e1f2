// The console's dump of every field of the scene and of the class-wide state.
#include <nlohmann/json.hpp>
#include <ostream>

#include "backends/headless/Address.h"
#include "backends/headless/Console.h"
#include "engine/scene/Schema.h"
#include "engine/world/World.h"

namespace hf {

void Console::Dump(const Args&) {
    nlohmann::json components = nlohmann::json::array();
    for (Component* c : world_.AllComponents()) {
        // The null test has to come first, since gameObject() is called on the pointer. Objects on
        // their way out are left out of the dump.
        if (!c || IsBeingRemoved(c->gameObject())) continue;
        nlohmann::json fields = nlohmann::json::object();
        for (const FieldInfo& f : c->Type().fields) {
            // A class-wide field has one value for the class, so it is written once in the second
            // part, not again under each component.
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
        // A type without class-wide fields gets no entry at all, not an empty one.
        if (!fields.empty()) classWide[name] = std::move(fields);
    }
    const nlohmann::json doc = {{"components", std::move(components)}, {"classWide", std::move(classWide)}};
    // With the replace handler, text that is not valid UTF-8 is written with replacement
    // characters; the library's default handler would throw and lose the whole dump.
    out_ << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace hf
