#pragma once
#include <cstdint>
#include <random>

namespace hf {

// Seedable random numbers: floats in a closed range, integers in a half-open range.
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }

    // Uniform in [min, max], both ends reachable.
    float Range(float min, float max) {
        const double u = static_cast<double>(engine_() - std::mt19937_64::min()) /
                         static_cast<double>(std::mt19937_64::max() - std::mt19937_64::min());
        return static_cast<float>(min + (max - min) * u);
    }
    // Uniform in [min, max); min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        std::uniform_int_distribution<int> d(min, max - 1);
        return d(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace hf
