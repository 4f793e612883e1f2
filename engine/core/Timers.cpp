#include "engine/core/Timers.h"

#include <algorithm>

namespace hf {

void Timers::Push(const Due& d) {
    queue_.push_back(d);
    std::push_heap(queue_.begin(), queue_.end(), Later{});
}

void Timers::Arm(Tracked* owner, double due, float period, Fn fn) {
    if (!owner) return;  // it would die with no one: it never fires
    uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Timer& t = slots_[slot];
    t.owner = AnyHandle(owner);
    t.ownerPtr = owner;
    t.due = due;
    t.period = period;
    t.seq = seq_++;
    t.done = false;
    t.fn = std::move(fn);
    ++live_;
    ++t.owner.Life()->timers;
    // While firing it is not in the pass's batch, so it waits for the next frame.
    Push(Due{due, t.seq, slot});
}

void Timers::Release(uint32_t slot) {
    Timer& t = slots_[slot];
    t.fn = nullptr;
    t.owner.Reset();
    t.ownerPtr = nullptr;
    free_.push_back(slot);
}

void Timers::EndPass() {
    firing_ = false;
    for (const uint32_t slot : ended_) Release(slot);
    ended_.clear();
}

void Timers::Finish(uint32_t slot) {
    Timer& t = slots_[slot];
    t.done = true;
    --live_;
    --t.owner.Life()->timers;  // the handle keeps the block, even when the owner has gone
    // A call under way may be ending its own timer: it is let go after the pass.
    if (firing_)
        ended_.push_back(slot);
    else
        Release(slot);
}

void Timers::CancelAll(const Tracked* owner) {
    if (!HasTimers(owner)) return;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Timer& t = slots_[i];
        if (!t.done && t.ownerPtr == owner) Finish(i);
    }
}

bool Timers::Any(const Tracked* owner) const {
    if (!HasTimers(owner)) return false;
    for (const Timer& t : slots_)
        if (!t.done && t.ownerPtr == owner && t.owner) return true;
    return false;
}

size_t Timers::Count() const {
    size_t n = 0;
    for (const Timer& t : slots_) n += (!t.done && t.owner) ? 1 : 0;
    return n;
}

void Timers::Fire(double now) {
    if (queue_.empty() || queue_.front().due > now) return;  // nothing is due
    batch_.clear();
    while (!queue_.empty() && queue_.front().due <= now) {
        std::pop_heap(queue_.begin(), queue_.end(), Later{});
        const Due d = queue_.back();
        queue_.pop_back();
        if (Current(d)) batch_.push_back(d);
    }
    firing_ = true;
    size_t next = 0;
    try {
        while (next < batch_.size()) {
            const Due d = batch_[next++];
            if (!Current(d)) continue;  // cancelled by an earlier call in this pass
            Timer& t = slots_[d.slot];
            if (!t.owner || t.period < 0) {
                Finish(d.slot);  // firing_: the call stays until the pass is over
                if (!t.owner) continue;
            } else {
                t.due += std::max(t.period, 0.0f);
                Push(Due{t.due, t.seq, d.slot});
            }
            t.fn();
        }
    } catch (...) {
        // A failed call ends this pass only: the timers after it are still due.
        for (; next < batch_.size(); ++next) Push(batch_[next]);
        EndPass();
        throw;
    }
    EndPass();
    // Entries of cancelled timers wait in the heap until they come up; when they outnumber
    // the live ones, the heap is rebuilt from the live ones alone.
    if (queue_.size() > 2 * live_ + 64) {
        std::erase_if(queue_, [this](const Due& d) { return !Current(d); });
        std::make_heap(queue_.begin(), queue_.end(), Later{});
    }
}

}  // namespace hf
