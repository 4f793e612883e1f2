#pragma once
// The constants of the background scenery: one row per drifting class and one per spawner.
#include <cstddef>
#include <string_view>

#include "game/common/Drifter.h"

namespace hf {

// A drifting scenery class: it moves along its heading and is gone past its end; nothing else.
struct DriftKind {
    std::string_view name;
    DriftHeading heading;
};

// clang-format off
#define HF_SCENERY_DRIFTERS(X)        \
    /* class       heading */         \
    X(CloudScript, kRightward)        \
    X(CloudMain,   kRightward)        \
    X(BeesBack,    kRightward)        \
    X(Leaf,        kDownward)
// clang-format on

// How a spawner picks its template: at random among the first `count` entries, or by bee level.
enum class TemplatePick { Random, ByBeeLevel };

// A closed range drawn uniformly; an empty range (min > max) leaves the value as it is.
struct DrawRange {
    float min, max;
    bool Keeps() const { return min > max; }
};

inline constexpr DrawRange kKeep{1, 0};

// A scenery spawner's row.
struct SceneryKind {
    std::string_view name;
    std::string_view listField;  // its template list
    std::string_view attemptOp;  // the delayed call's name
    std::string_view spawnOp;    // spawns one object at a point
    size_t needed;               // templates the list must hold
    TemplatePick pick;
    bool prewarm;  // ten objects spread to the right when the scene starts
    float initialInterval;
    DrawRange dx, dy;  // offset of a new object from the spawn point
    DrawRange scale;   // x and y scale, or kKeep for the template's own
    DrawRange speed;   // units/s; background bees draw theirs by bee level
};

// clang-format off
#define HF_SCENERY_SPAWNERS(X)                                                                              \
    /* class             list        attempt          spawn         needed  pick                     prewarm initial  dx            dy            scale       speed   */ \
    X(CloudGenerator,     "clouds",   "AttemptSpawn",  "SpawnCloud",  2,  TemplatePick::Random,     true,   0.0f, {0, 0},       {-0.5f, 0.5f}, kKeep,      {0.1f, 0.2f}) \
    X(CloudGeneratorMain, "clouds",   "AttemptSpawn",  "SpawnCloud",  2,  TemplatePick::Random,     true,   0.0f, {0, 0},       {-0.5f, 0.5f}, {0.8f, 1.0f}, {0.1f, 0.2f}) \
    /* leaves land lopsided: at most 0.2 to the left of the spawner, 0.5 to the right */                    \
    X(LeafGenerator,      "effects",  "AttemptSpawn1", "SpawnEffect", 4,  TemplatePick::Random,     false,  0.0f, {-0.2f, 0.5f}, {0, 0},       {0.8f, 1.0f}, {0.5f, 0.8f}) \
    X(BeesBackGenerator,  "BeesBack", "AttemptSpawn",  "SpawnCloud",  13, TemplatePick::ByBeeLevel, false,  1.0f, {0, 0},       {-0.5f, 0.5f}, {0.5f, 0.8f}, kKeep)
// clang-format on

// Prewarmed skies: this many objects, this far apart to the right of the spawner.
inline constexpr int kPrewarmCount = 10;
inline constexpr float kPrewarmStep = 5;

}  // namespace hf
