#pragma once
// 2D trigger areas: box and circle. Contacts are computed once per frame (frame step 6) and
// reported as enter and exit, with the other object's tag; a point query finds the
// collider in front at a world point.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Schema.h"

namespace hf {

class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = true;
    virtual bool Contains(Vec2 worldPoint) const = 0;
    Vec2 Centre() const;
    // Half extents of the bounding box, in world units.
    virtual Vec2 HalfExtents() const = 0;
    virtual bool IsCircle() const { return false; }
    float Radius() const { return HalfExtents().x; }

    void OnEnable() override;
    uint64_t serial = 0;
};

class BoxCollider2D : public Collider2D {
    HF_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1, 1};
    bool Contains(Vec2 p) const override;
    Vec2 HalfExtents() const override;
};

class CircleCollider2D : public Collider2D {
    HF_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;
    bool Contains(Vec2 p) const override;
    Vec2 HalfExtents() const override;
    bool IsCircle() const override { return true; }
};

bool Overlap(const Collider2D& a, const Collider2D& b);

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
