#pragma once
// 2D trigger areas: box and circle. The world's physics (engine/physics/Physics.h) reports
// their contacts.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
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
    // Where it reaches now, in one call (the contact step asks every collider every frame).
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    uint64_t serial = 0;
};

class BoxCollider2D : public Collider2D {
    HF_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1, 1};
    bool Contains(Vec2 p) const override;
    Vec2 HalfExtents() const override;
    ColliderShape Shape() const override;
};

class CircleCollider2D : public Collider2D {
    HF_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;
    bool Contains(Vec2 p) const override;
    Vec2 HalfExtents() const override;
    bool IsCircle() const override { return true; }
    ColliderShape Shape() const override;
};

bool Overlap(const Collider2D& a, const Collider2D& b);

}  // namespace hf
