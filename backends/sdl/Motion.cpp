/*
 * Computes how far an object is moved, turned and scaled at a given time, from the names of its
 * flags that are on and from its picture's name. Names are matched to a kind of motion, and the
 * motions of an object are combined into one Motion. Nothing is remembered between frames: the
 * same time and phase give the same result.
 */
#include "backends/sdl/Motion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace hf::sdl {
namespace {

constexpr double kTau = 6.283185307179586;

bool Has(std::string_view text, std::string_view word) {
    const auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

struct Rule {
    std::string_view word;
    MotionKind kind;
};

// Flag names to motions, first match wins; a flag that matches none bobs.
constexpr Rule kFlagRules[] = {
    {"research", MotionKind::Wobble}, {"work", MotionKind::Wobble}, {"eat", MotionKind::Wobble},
    {"contact", MotionKind::Shake},   {"shake", MotionKind::Shake}, {"fly", MotionKind::Flap},
    {"flap", MotionKind::Flap},       {"wing", MotionKind::Flap},   {"turn", MotionKind::Turn},
    {"spin", MotionKind::Turn},       {"rotate", MotionKind::Turn}, {"gear", MotionKind::Turn},
    {"pulse", MotionKind::Pulse},     {"beat", MotionKind::Pulse},  {"walk", MotionKind::Bob},
};

}  // namespace

// A flag that holds two of the words takes the earlier rule: "flyTurn" holds both "fly" and
// "turn", and flaps.
MotionKind KindForFlag(std::string_view flag) {
    for (const Rule& r : kFlagRules)
        if (Has(flag, r.word)) return r.kind;
    return MotionKind::Bob;
}

// Folder names do not count: "bees/gear.svg" is judged as "gear.svg" and turns. A file with
// "beehive" in its name does not flap.
MotionKind KindForPicture(std::string_view picture) {
    const size_t slash = picture.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? picture : picture.substr(slash + 1);
    if (Has(file, "bee") && !Has(file, "beehive")) return MotionKind::Flap;
    if (Has(file, "gear")) return MotionKind::Turn;
    return MotionKind::None;
}

// Offsets and angles add up while scales multiply, so motions can be stacked on one another in any
// order. The phase shifts the time by up to ten seconds: two gears with phases 0 and 0.1 are one
// second, or 90 degrees, apart.
void AddMotion(Motion& m, MotionKind kind, double seconds, float phase) {
    const double t = seconds + phase * 10.0;
    switch (kind) {
        case MotionKind::None:
            break;
        case MotionKind::Wobble:
            m.degrees += static_cast<float>(7 * std::sin(kTau * 2.0 * t));
            break;
        case MotionKind::Bob:
            // Up is negative, so the object hops 0 to 6 pixels above its place and never sinks
            // below it.
            m.dy += static_cast<float>(-6 * std::abs(std::sin(kTau * 1.2 * t)));
            break;
        case MotionKind::Flap:
            // The height swings between 0.72 and 1 of the full size.
            m.scaleY *= static_cast<float>(0.86 + 0.14 * std::cos(kTau * 9.0 * t));
            break;
        case MotionKind::Turn:
            // The remainder is taken in double before narrowing, so the angle stays exact after a
            // long run: at t = 5, 450 degrees become 90.
            m.degrees += static_cast<float>(std::fmod(90.0 * t, 360.0));
            break;
        case MotionKind::Pulse: {
            const float s = static_cast<float>(1 + 0.06 * std::sin(kTau * 2.5 * t));
            m.scaleX *= s;
            m.scaleY *= s;
            break;
        }
        case MotionKind::Shake:
            m.dx += static_cast<float>(3 * std::sin(kTau * 11.0 * t));
            break;
    }
}

Motion FlagMotionOf(const GameObject& object, double seconds, float phase) {
    Motion m;
    for (const auto& [flag, on] : object.anim.All())
        if (on) AddMotion(m, KindForFlag(flag), seconds, phase);
    return m;
}

// Flags and picture stack: a bee whose "fly" flag is on flaps twice over, down to 0.72 * 0.72,
// about 0.52 of its height.
Motion MotionOf(const GameObject& object, double seconds, float phase) {
    Motion m = FlagMotionOf(object, seconds, phase);
    if (!object.picture.empty()) AddMotion(m, KindForPicture(object.picture), seconds, phase);
    return m;
}

}  // namespace hf::sdl
