#pragma once
// The game's money, honey, score and levels are 32-bit integers that wrap around as two's
// complement when a sum leaves their range, as they did on the runtime the game was first
// written for. Signed overflow is undefined in C++, so every sum of the shared state goes
// through these two helpers instead of a plain `+=`.
#include <cstdint>

namespace hf {

constexpr int32_t Wrap32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

constexpr void AddWrapped(int32_t& into, int64_t amount) {
    into = Wrap32(static_cast<int64_t>(into) + amount);
}

static_assert(Wrap32(int64_t{INT32_MAX} + 1) == INT32_MIN);
static_assert(Wrap32(int64_t{INT32_MIN} - 1) == INT32_MAX);

}  // namespace hf
