#include "engine/core/Timers.h"

#include <algorithm>

namespace hf {

void Timers::Arm(Tracked* owner, double due, float period, Fn fn) {
    // While firing, a new timer is stamped with the running pass, which keeps it out of it.
    timers_.push_back(
        Timer{AnyHandle(owner), owner, due, period, seq_++, firing_ ? pass_ : 0, false, std::move(fn)});
    nextDue_ = std::min(nextDue_, due);
}

void Timers::CancelAll(const Tracked* owner) {
    for (Timer& t : timers_)
        if (t.ownerPtr == owner) t.done = true;
}

bool Timers::Any(const Tracked* owner) const {
    for (const Timer& t : timers_)
        if (!t.done && t.ownerPtr == owner && t.owner) return true;
    return false;
}

size_t Timers::Count() const {
    size_t n = 0;
    for (const Timer& t : timers_) n += (!t.done && t.owner) ? 1 : 0;
    return n;
}

void Timers::Fire(double now) {
    if (now < nextDue_) return;  // the scan would find nothing due
    ++pass_;
    dueScratch_.clear();
    for (size_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = timers_[i];
        if (!t.done && t.due <= now) dueScratch_.push_back(i);
    }
    std::sort(dueScratch_.begin(), dueScratch_.end(), [this](size_t a, size_t b) {
        const Timer &x = timers_[a], &y = timers_[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    firing_ = true;
    for (size_t i : dueScratch_) {
        if (timers_[i].done) continue;  // cancelled by an earlier call in this pass
        if (!timers_[i].owner) {
            timers_[i].done = true;
            continue;
        }
        if (timers_[i].period < 0) {
            timers_[i].done = true;
        } else {
            timers_[i].due += std::max(timers_[i].period, 0.0f);
            timers_[i].armedInPass = pass_;
        }
        // The call may arm timers and so move the vector; a timer that is done is never
        // called again, so its call is moved out rather than copied.
        Fn fn = timers_[i].done ? std::move(timers_[i].fn) : timers_[i].fn;
        fn();
    }
    firing_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.done || !t.owner; });
    nextDue_ = std::numeric_limits<double>::infinity();
    for (const Timer& t : timers_) nextDue_ = std::min(nextDue_, t.due);
}

}  // namespace hf
