#pragma once
// How the drawing shows an object's animation flags: every flag that is on moves its object
// visibly (a wobble, a bob, a flap, a turn, a pulse or a shake), picked by the flag's name.
// Bees always flap their wings and gears always turn, whatever their flags say.
#include <string_view>

#include "engine/core/GameObject.h"

namespace hf::sdl {

enum class MotionKind { None, Wobble, Bob, Flap, Turn, Pulse, Shake };

// An offset in logical pixels, a rotation in degrees (clockwise on screen) and a scale,
// applied when the object is drawn.
struct Motion {
    float dx = 0, dy = 0;
    float degrees = 0;
    float scaleX = 1, scaleY = 1;
    bool Still() const { return dx == 0 && dy == 0 && degrees == 0 && scaleX == 1 && scaleY == 1; }
};

MotionKind KindForFlag(std::string_view flag);
MotionKind KindForPicture(std::string_view picture);  // the always-on motion of a picture
void AddMotion(Motion& m, MotionKind kind, double seconds, float phase);
// `phase` (0..1) keeps objects of one kind from moving in step.
Motion MotionOf(const GameObject& object, double seconds, float phase);
// The motion of the flags alone (interface objects: an icon of a bee in a panel keeps still).
Motion FlagMotionOf(const GameObject& object, double seconds, float phase);

}  // namespace hf::sdl
