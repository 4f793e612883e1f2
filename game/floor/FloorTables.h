#pragma once
// The constants of the production floor: one row per bee kind and per product kind, and the
// belt's speed and rhythm by machine speed. Every family class carries its own row.
#include <cstdint>
#include <string_view>

namespace hf {

// A bee kind's row. The classes Bee … Bee13 are declared from the list below, each with its
// row (game/floor/Bee.h).
struct BeeKind {
    std::string_view name;            // class name, "Bee" … "Bee13"
    float interval;                   // written into the spawner's interval; < 0 leaves it as it is
    float speedMin, speedMax;         // flight speed drawn from this closed range, units/s
    int32_t load;                     // honey brought on delivery
    std::string_view floatingPoints;  // the class's floating-points template field
};

inline constexpr float kKeepInterval = -1;

// Entry i is the bee of bee level i + 1.
// clang-format off
#define HF_BEE_KINDS(X)                                                    \
    /* class  interval       speed range  load  floating-points field */   \
    X(Bee,    kKeepInterval, 0.8f, 1.0f,  1,    "floatingPointsbee")       \
    X(Bee2,   0.6f,          0.8f, 1.1f,  2,    "floatingPointsbee2")      \
    X(Bee3,   0.6f,          0.9f, 1.2f,  4,    "floatingPointsbee3")      \
    X(Bee4,   0.5f,          1.0f, 1.3f,  6,    "floatingPointsbee4")      \
    X(Bee5,   0.5f,          1.1f, 1.4f,  8,    "floatingPointsbee5")      \
    X(Bee6,   0.4f,          1.2f, 1.5f,  10,   "floatingPointsbee6")      \
    X(Bee7,   0.4f,          1.3f, 1.6f,  12,   "floatingPointsbee7")      \
    X(Bee8,   0.3f,          1.4f, 1.7f,  14,   "floatingPointsbee8")      \
    X(Bee9,   0.3f,          1.5f, 1.8f,  16,   "floatingPointsbee9")      \
    X(Bee10,  0.2f,          1.6f, 1.9f,  18,   "floatingPointsbee10")     \
    X(Bee11,  0.2f,          1.7f, 2.0f,  20,   "floatingPointsbee11")     \
    X(Bee12,  0.2f,          1.8f, 2.1f,  22,   "floatingPointsbee12")     \
    X(Bee13,  0.1f,          2.0f, 2.5f,  25,   "floatingPointsbee13")
// clang-format on

// A product kind's row. The classes Product … Product10 are declared from the list below, each
// with its row (game/floor/Product.h).
struct ProductKind {
    std::string_view name;            // class name, "Product" … "Product10"
    int32_t cost;                     // honey taken when the product is made
    int32_t payout;                   // added to experience, score, money and earnings
    std::string_view floatingPoints;  // the class's floating-points template field
};

// Entry i is the product of product level i + 1.
// clang-format off
#define HF_PRODUCT_KINDS(X)                                     \
    /* class     cost  payout  floating-points field */         \
    X(Product,   10,   10,     "floatingPointProduct10")        \
    X(Product2,  8,    15,     "floatingPointProduct15")        \
    X(Product3,  15,   30,     "floatingPointProduct30")        \
    X(Product4,  20,   50,     "floatingPointProduct50")        \
    X(Product5,  25,   80,     "floatingPointProduct80")        \
    X(Product6,  30,   120,    "floatingPointProduct120")       \
    X(Product7,  35,   150,    "floatingPointProduct150")       \
    X(Product8,  40,   250,    "floatingPointProduct250")       \
    X(Product9,  45,   500,    "floatingPointProduct500")       \
    X(Product10, 50,   999,    "floatingPointProduct999")
// clang-format on

// Belt speed in units/s: the machine speed over a divisor that shrinks as the machine improves.
constexpr float BeltSpeed(int32_t machineSpeed) {
    float divisor = 10;
    switch (machineSpeed) {
        case 2:
            divisor = 9.5f;
            break;
        case 3:
            divisor = 9;
            break;
        case 4:
            divisor = 8.5f;
            break;
        case 5:
        case 6:
            divisor = 8;
            break;
        case 7:
        case 8:
            divisor = 7.5f;
            break;
        case 9:
        case 10:
            divisor = 7;
            break;
        case 11:
            divisor = 5;
            break;
        default:
            break;
    }
    return static_cast<float>(machineSpeed) / divisor;
}

// Seconds between product attempts; the top product level keeps the fastest rhythm whatever
// the machine.
constexpr float ProductSpawnInterval(int32_t productLevel, int32_t machineSpeed) {
    if (productLevel > 9) return 0.7f;
    if (machineSpeed == 2 || machineSpeed == 3) return 1.5f;
    if (machineSpeed >= 4 && machineSpeed <= 6) return 1.0f;
    if (machineSpeed >= 7) return 0.7f;
    return 2.0f;
}

}  // namespace hf
