#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace hf {

// Delayed and repeating calls, fired in step 3 of the frame, earliest first (in the order they
// were armed when due at the same time). A timer armed while timers are firing waits for the
// next frame, so one timer fires at most once a frame.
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
        const Tracked* ownerPtr = nullptr;
        double due = 0;
        float period = 0;
        uint64_t seq = 0;
        bool done = true;  // fired for the last time, cancelled, or a free slot
        Fn fn;
    };
    // How many timers not yet done the owner has, counted in its life block: removing an
    // owner without timers (most objects and components) looks at none.
    static bool HasTimers(const Tracked* owner) { return owner->Life().Block()->timers > 0; }
    // When a timer is due; an entry whose timer has gone since (done, or its slot armed
    // again under another number) is passed over when it comes up.
    struct Due {
        double due;
        uint64_t seq;
        uint32_t slot;
    };
    struct Later {
        bool operator()(const Due& a, const Due& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    bool Current(const Due& d) const { return !slots_[d.slot].done && slots_[d.slot].seq == d.seq; }
    void Release(uint32_t slot);
    void EndPass();
    // The timer in `slot` is done: fired for the last time, cancelled, or its owner gone.
    void Finish(uint32_t slot);
    void Push(const Due& d);

    // A deque, so that a timer's call stays where it is while the call arms others.
    std::deque<Timer> slots_;
    std::vector<uint32_t> free_;
    std::vector<Due> queue_;  // a heap, the earliest on top
    std::vector<Due> batch_;  // the timers due in the pass under way, earliest first
    // Slots whose timers ended during the pass: their calls are let go once it is over.
    std::vector<uint32_t> ended_;
    size_t live_ = 0;
    uint64_t seq_ = 0;
    bool firing_ = false;
};

}  // namespace hf
