#pragma once
// Showing the looks of the factory: one entry of a list of looks, or one object.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// What a group of looks was last set from: the tick sets the looks again only when it differs
// (`Key` is anything comparable, often an array of the figures the looks follow), so a frame
// that changes nothing leaves the objects alone. Before the first set it differs from anything.
template <class Key>
class LooksFrom {
public:
    // True once for every new key, which it then remembers.
    bool Changed(const Key& key) {
        if (known_ && key == key_) return false;
        key_ = key;
        known_ = true;
        return true;
    }
    // The next key counts as new, whatever it is.
    void Forget() { known_ = false; }

private:
    Key key_{};
    bool known_ = false;
};

// Whether any flag of a short table is set, a word at a time: the tick asks it of the research
// and upgrade tables, which are nearly always all clear.
template <size_t N>
bool AnySet(const std::array<bool, N>& flags) {
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= N; i += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, flags.data() + i, sizeof word);
        if (word != 0) return true;
    }
    for (; i < N; ++i)
        if (flags[i]) return true;
    return false;
}

// Shown itself (whatever its parents): false when the object is gone.
inline bool IsShown(const Handle<GameObject>& object) {
    const GameObject* o = object.Get();
    return o && o->ActiveSelf();
}

}  // namespace hf
