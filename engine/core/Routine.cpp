#include "engine/core/Routine.h"

#include <utility>

namespace hf {

Routines::~Routines() {
    for (Entry& e : waiting_)
        if (e.h) e.h.destroy();
}

void Routines::Start(Tracked* owner, Routine routine) {
    Step(Entry{AnyHandle(owner), owner, routine.Release()});
}

void Routines::Step(Entry e) {
    e.h.promise().wait = Routine::Wait::None;
    running_.push_back(Running{e.ownerPtr, false});
    e.h.resume();
    // A routine that stopped its own component's routines (say, by hiding its object) ends
    // at the wait it reached.
    const bool stopped = running_.back().stopped;
    running_.pop_back();
    if (e.h.done() || stopped || !e.owner) {
        e.h.destroy();
        return;
    }
    e.frame = frame_;
    waiting_.push_back(std::move(e));
}

void Routines::StopAll(const Tracked* owner) {
    for (Running& r : running_)
        if (r.owner == owner) r.stopped = true;
    for (std::vector<Entry>* list : {&waiting_, &resuming_}) {
        for (Entry& e : *list) {
            if (e.ownerPtr == owner && e.h) {
                e.h.destroy();
                e.h = {};
            }
        }
    }
}

void Routines::Resume(Routine::Wait which) {
    if (waiting_.empty()) return;
    std::vector<Entry>& now = resuming_;
    now.clear();
    // The routines that go on now leave the list; the rest close up in place, in their order.
    // Routines that wait again while this pass runs are queued for a later pass.
    size_t kept = 0;
    for (size_t i = 0; i < waiting_.size(); ++i) {
        Entry& e = waiting_[i];
        if (!e.h) continue;
        if (!e.owner) {
            e.h.destroy();
            continue;
        }
        const Routine::Wait w = e.h.promise().wait;
        // "Next frame" is a later frame than the one the wait began in.
        const bool ready = which == Routine::Wait::NextFrame
                               ? (w == Routine::Wait::Until || (w == which && e.frame < frame_))
                               : w == which;
        if (ready)
            now.push_back(std::move(e));
        else if (kept++ != i)
            waiting_[kept - 1] = std::move(e);
    }
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(kept), waiting_.end());
    for (size_t i = 0; i < now.size(); ++i) {
        if (!now[i].h) continue;  // stopped by an earlier routine of this pass
        Entry e = std::move(now[i]);
        now[i].h = {};  // from here on the routine is this step's to keep or end
        if (!e.owner) {
            e.h.destroy();
            continue;
        }
        if (e.h.promise().wait == Routine::Wait::Until && !e.h.promise().until()) {
            waiting_.push_back(std::move(e));
            continue;
        }
        Step(std::move(e));
    }
    now.clear();
}

void Routines::ResumeNextFrame() {
    Resume(Routine::Wait::NextFrame);
}
void Routines::ResumeEndOfFrame() {
    Resume(Routine::Wait::EndOfFrame);
}

size_t Routines::Count() const {
    size_t n = 0;
    for (const Entry& e : waiting_) n += (e.h && e.owner) ? 1 : 0;
    return n;
}

}  // namespace hf
