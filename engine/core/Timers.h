#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Handle.h"

namespace hf {

// Delayed and repeating calls, fired in step 3 of the frame, earliest first. A timer armed
// while timers are firing waits for the next frame, so one timer fires at most once a frame.
class Timers {
public:
    using Fn = std::function<void()>;

    // `period` < 0 fires once. The timer dies with its owner.
    void Arm(Tracked* owner, double due, float period, Fn fn);
    void CancelAll(const Tracked* owner);
    bool Any(const Tracked* owner) const;
    void Fire(double now);
    size_t Count() const;

private:
    struct Timer {
        AnyHandle owner;
        const Tracked* ownerPtr;
        double due;
        float period;
        uint64_t seq;
        uint64_t armedInPass;
        bool done;
        Fn fn;
    };
    std::vector<Timer> timers_;
    std::vector<size_t> dueScratch_;
    uint64_t seq_ = 0;
    uint64_t pass_ = 0;
    bool firing_ = false;
    // No live timer is due before this: a frame before it need not look at any of them.
    double nextDue_ = -std::numeric_limits<double>::infinity();
};

}  // namespace hf
