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
    bool IsCircle() const { return circle_; }
    float Radius() const { return HalfExtents().x; }
    // Where it reaches now. The contact step asks every collider every frame, and knows the
    // two kinds without a virtual call.
    ColliderShape Shape() const;

    void OnEnable() override;
    uint64_t serial = 0;

protected:
    explicit Collider2D(bool circle) : circle_(circle) {}

private:
    bool circle_;
};

class BoxCollider2D : public Collider2D {
    HF_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1, 1};
    BoxCollider2D() : Collider2D(false) {}
    bool Contains(Vec2 p) const override;
    Vec2 HalfExtents() const override;
};

class CircleCollider2D : public Collider2D {
    HF_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;
    CircleCollider2D() : Collider2D(true) {}
    bool Contains(Vec2 p) const override;
    Vec2 HalfExtents() const override;
};

bool Overlap(const Collider2D& a, const Collider2D& b);

}  // namespace hf
