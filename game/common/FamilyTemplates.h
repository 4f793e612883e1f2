#pragma once
// A spawner's list of templates must hold one template per member of its family, in the
// family's order, each carrying the class of its member: checked when the spawner loads.
#include <string>
#include <vector>

#include "engine/scene/SceneFile.h"
#include "engine/scene/Schema.h"

namespace hf {

template <class Family>
void CheckFamilyTemplates(const std::vector<TemplateRef>& list, const std::string& field,
                          const LoadContext& ctx) {
    if (list.size() != Family::kSize)
        ctx.Fail(field + " must list " + std::to_string(Family::kSize) + " templates, it lists " +
                 std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& member = Family::TypeAt(i).name;
        bool found = false;
        if (list[i])
            for (const ComponentSpec& c : list[i]->root.components) found = found || c.type == member;
        if (!found) ctx.Fail(field + "[" + std::to_string(i) + "] must be a template carrying " + member);
    }
}

}  // namespace hf
