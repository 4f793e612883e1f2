#pragma once
// Showing the looks of the factory: one entry of a list of looks, or one object.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace hf {

// Shows entry `shown` of a list of looks and hides the others.
inline void ShowOne(const std::vector<Handle<GameObject>>& looks, size_t shown) {
    for (size_t i = 0; i < looks.size(); ++i)
        if (GameObject* o = looks[i].Get()) o->SetActive(i == shown);
}

inline void SetShown(const Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}

// Shown itself (whatever its parents): false when the object is gone.
inline bool IsShown(const Handle<GameObject>& object) {
    const GameObject* o = object.Get();
    return o && o->ActiveSelf();
}

}  // namespace hf
