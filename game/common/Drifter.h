#pragma once
// Objects that a spawner sends on their way (bees, products, clouds, leaves, background bees):
// every frame each moves by its speed times the frame time along one of its own axes and,
// once strictly past its end coordinate, arrives (pays, leaves a marker, or nothing) and is
// gone in the same frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/scene/Schema.h"

namespace hf {

enum class DriftAxis { X, Y };

// The axis a drifting object moves along and its direction on it (+1 or -1).
struct DriftHeading {
    DriftAxis axis;
    float sign;
};

inline constexpr DriftHeading kLeftward{DriftAxis::X, -1};
inline constexpr DriftHeading kRightward{DriftAxis::X, 1};
inline constexpr DriftHeading kDownward{DriftAxis::Y, -1};

// The end coordinate, named in the game after the axis it is measured on.
template <DriftAxis>
struct DriftEnd;

template <>
struct DriftEnd<DriftAxis::X> {
    float _endPosX = 0;
    static constexpr float DriftEnd::*kMember = &DriftEnd::_endPosX;
    template <class T>
    static void DescribeEnd(TypeBuilder<T>& b) {
        HF_FIELD(b, _endPosX);
    }
};

template <>
struct DriftEnd<DriftAxis::Y> {
    float _endPosY = 0;
    static constexpr float DriftEnd::*kMember = &DriftEnd::_endPosY;
    template <class T>
    static void DescribeEnd(TypeBuilder<T>& b) {
        HF_FIELD(b, _endPosY);
    }
};

// The motion itself, shared by every heading.
class DriftingComponent : public Component {
public:
    float _speed = 0;

protected:
    // Found past its end: arrives where it is and removes the object. An object already being
    // removed does not arrive twice. Out of line, so that the step of every other frame is a
    // leaf that needs no frame of its own.
    void Finish();
    // The object's world coordinate on that axis, for one below a parent (out of line: the
    // spawned objects have none, and their step stays a leaf).
    static float WorldAlong(const GameObject& self, DriftAxis axis);
    // What the object does at the spot where it is found past its end, before it is gone;
    // scenery does nothing there.
    virtual void Arrive(Vec3) {}
};

template <DriftHeading Heading>
class Drifter : public DriftingComponent, public DriftEnd<Heading.axis> {
    using End = DriftEnd<Heading.axis>;

public:
    // Stores both values; the spawners may also write the two fields directly.
    void StartFloating(float speed, float endPos) {
        _speed = speed;
        this->*End::kMember = endPos;
    }
    // Written here, for each heading, so that the step of every frame has no branch on it.
    void Update(float dt) override {
        GameObject& self = gameObject();
        const float step = Heading.sign * _speed * dt;
        if constexpr (Heading.axis == DriftAxis::X)
            self.Translate(step, 0);
        else
            self.Translate(0, step);
        const float at = self.Parent() ? WorldAlong(self, Heading.axis)
                                       : (Heading.axis == DriftAxis::X ? self.position.x : self.position.y);
        const float end = this->*End::kMember;
        if (Heading.sign < 0 ? at < end : at > end) Finish();
    }

protected:
    // Adds the speed and the end coordinate to a drifting class's schema, in that order.
    // Callers include engine/scene/Codecs.h.
    template <class T>
    static void DescribeDrift(TypeBuilder<T>& b) {
        HF_FIELD(b, _speed);
        End::DescribeEnd(b);
    }
};

}  // namespace hf
