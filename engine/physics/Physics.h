#pragma once
// The world's 2D trigger contacts: computed once per frame (frame step 6) and reported as enter
// and exit, with the other object's tag; a point query finds the collider in front at a world
// point. The trigger areas themselves are components (engine/physics/Colliders.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

class Collider2D;

class Physics {
public:
    void Add(Collider2D& c);
    // Frame step 6: reports contacts that began and ended since the last step.
    void Step();
    // The collider in front at a world point: the one whose object is drawn on top (the newest
    // when two are drawn alike), so a pest over a honeycomb is the one a tap finds.
    Collider2D* OverlapPoint(Vec2 worldPoint) const;
    // Forgets every contact without reporting it (the scene is being replaced).
    void Clear();
    size_t ContactCount() const { return contacts_.size(); }

private:
    struct Pair {
        uint64_t a, b;  // serials, a < b
        Handle<Collider2D> ca, cb;
        std::string tagA, tagB;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    std::vector<Handle<Collider2D>> colliders_;
    std::vector<Pair> contacts_;
    uint64_t nextSerial_ = 1;
};

}  // namespace hf
