#pragma once
// A spawner's list of templates must hold one template per kind, in the family's order, each
// carrying the class of its kind: checked when the spawner loads.
#include <string>
#include <vector>

#include "engine/scene/SceneFile.h"
#include "engine/scene/Schema.h"

namespace hf {

template <class Kinds>
void CheckFamilyTemplates(const std::vector<TemplateRef>& list, const Kinds& kinds, const std::string& field,
                          const LoadContext& ctx) {
    if (list.size() != kinds.size())
        ctx.Fail(field + " must list " + std::to_string(kinds.size()) + " templates, it lists " +
                 std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        bool found = false;
        if (list[i])
            for (const ComponentSpec& c : list[i]->root.components) found = found || c.type == kinds[i].name;
        if (!found)
            ctx.Fail(field + "[" + std::to_string(i) + "] must be a template carrying " +
                     std::string(kinds[i].name));
    }
}

}  // namespace hf
