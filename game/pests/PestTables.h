#pragma once
// The constants of the pests: one row per tap target, the class on the pest of its kind.
#include <cstdint>
#include <string_view>

namespace hf {

// Whether a pest also leaves, unpaid, when it meets an object tagged "Contact".
enum class OnContact { Stays, Leaves };
inline constexpr OnContact kStays = OnContact::Stays;
inline constexpr OnContact kLeaves = OnContact::Leaves;

// A tap target's row. The classes Touch … TouchChameleons are declared from the list below,
// each with its row (game/pests/TapTarget.h).
struct TapTargetKind {
    std::string_view name;            // class name
    std::string_view tag;             // compared exactly with the tag of the object under the tap
    int32_t reward;                   // added to Money and to EaringMoney
    std::string_view floatingPoints;  // the class's floating-points template field
    std::string_view moneyEvent;      // the class-wide event raised once per paying hit
    OnContact contact;
};

// The porcupine and the bearcat name their floating-points field like the rabbit's; each class
// still has a field of its own.
// clang-format off
#define HF_TAP_TARGETS(X)                                                                                   \
    /* class           tag           reward  floating-points field        money event                 */  \
    X(Touch,           "snail",      5,      "floatingPointsSnail",       GetMoneybyTouch,           kStays)  \
    X(TouchRabbit,     "rabbit",     10,     "floatingPointsRabbit",      GetMoneybyTouchRabbit,     kLeaves) \
    X(TouchPorcupine,  "Porcupine",  20,     "floatingPointsRabbit",      GetMoneybyTouchPorcupine,  kLeaves) \
    X(TouchBearCat,    "Bearcat",    25,     "floatingPointsRabbit",      GetMoneybyTouchBearCat,    kLeaves) \
    X(TouchBear,       "bear",       30,     "floatingPointsBear",        GetMoneybyTouchBear,       kStays)  \
    X(TouchChameleons, "Chameleons", 50,     "floatingPointsChameleons",  GetMoneybyTouchChameleons, kLeaves)
// clang-format on

// The monster spawner's rhythm: a tick at once, then one every this many seconds.
inline constexpr float kMonsterTickPeriod = 15;
// A walker's speed when the scene sets none, in units/s.
inline constexpr float kDefaultWalkSpeed = 0.2f;

}  // namespace hf
