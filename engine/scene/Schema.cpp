/*
 * Words the load errors and finds component types and their members by name. Member lookups walk
 * their list in the order of description: the first match wins, and nullptr means there is none.
 */
#include "engine/scene/Schema.h"

#include "engine/core/GameObject.h"

namespace hf {

void LoadContext::Fail(const std::string& what) const {
    std::string msg = file;
    // A known objectPath wins; the object's own path is worked out only without one.
    if (!objectPath.empty())
        msg += ": object '" + objectPath + "'";
    else if (object)
        msg += ": object '" + object->Path() + "'";
    if (!field.empty()) msg += ": field '" + field + "'";
    throw LoadError(msg + ": " + what);
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (const OpInfo& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

Event* TypeInfo::FindEvent(std::string_view n) const {
    for (const EventInfo& e : events)
        if (e.name == n) return e.event;
    return nullptr;
}

void TypeInfo::ResetClassWide() const {
    for (const auto& r : resetters) r();
}

void TypeRegistry::Add(const TypeInfo& t) {
    // Only the address is kept, so the TypeInfo must outlive its entry. Adding a name again
    // replaces the earlier type.
    types_[t.name] = &t;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

void TypeRegistry::ResetClassWide() const {
    for (const auto& [name, t] : types_) t->ResetClassWide();
}

TypeRegistry& Types() {
    // Built on the first call, so it is ready even for static initialisers elsewhere.
    static TypeRegistry registry;
    return registry;
}

}  // namespace hf
