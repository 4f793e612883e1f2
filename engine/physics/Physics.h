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

// Where a collider reaches: its centre and the half extents of its box (a circle's radius in x).
struct ColliderShape {
    Vec2 centre, half;
    bool circle = false;
};
bool Overlap(const ColliderShape& a, const ColliderShape& b);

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
    };
    // A collider as it stands this step: where it reaches, worked out once.
    struct Span {
        float minX, maxX;
        ColliderShape shape;
        Collider2D* collider;
    };
    // Two colliders touching this step, serials in order.
    struct Touch {
        uint64_t a, b;
        Collider2D *ca, *cb;
    };
    void FindTouches();
    // Brings contacts_ up to this step's touches, keeping what ended and began for the reports.
    void Merge();

    std::vector<Handle<Collider2D>> colliders_;  // in the order of their serials
    std::vector<Pair> contacts_;                 // by serials
    // Kept from step to step so that a step allocates nothing once they have grown.
    std::vector<Span> spans_;
    std::vector<Touch> touches_;
    std::vector<Pair> next_, began_, ended_;
    uint64_t nextSerial_ = 1;
};

}  // namespace hf
