#pragma once
// The reward of a watched ad. Both ways of collecting it (the reward panel's button, and the
// factory's handler and back key) pay it here, so it is paid once and in one way.
#include <cstdint>
#include <functional>

namespace hf {

class World;

inline constexpr int32_t kAdReward = 1000;

// Collects the reward while the reward panel offers it: `announce` first (the floating amount
// and the money event, so the counter pulses on the old figure), then the money, and the
// panel closes, which uses the reward up. False, with the log line, when none is offered.
bool CollectAdReward(World& world, const std::function<void()>& announce = {});

}  // namespace hf
