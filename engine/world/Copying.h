#pragma once
// What the world keeps to make copies of templates quickly (World::Instantiate): the plan of
// each component's fields, and the buffers a copy is filled with.
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Schema.h"
#include "engine/world/World.h"

namespace hf {

// How a copy of a template fills one component: the file's fields in the file's order, each
// either copied from `loaded` (a component of the same type that holds the values as the
// first copy loaded them) or loaded from the file again (references to objects, which every
// copy finds among its own parts).
struct FieldPlan {
    struct Step {
        const FieldInfo* field;
        const nlohmann::json* value;
        bool copied;
    };
    std::vector<Step> steps;
    std::unique_ptr<Component> loaded;  // never joins an object
};

struct World::CopyScratch {
    Made made;
    GameObject* root = nullptr;  // the copy being filled, which ctx resolves paths below
    LoadContext ctx;
};

}  // namespace hf
