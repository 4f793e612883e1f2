#include "engine/core/Routine.h"

namespace hf {

Routines::~Routines() {
    for (Entry& e : waiting_)
        if (e.h) e.h.destroy();
}

void Routines::Start(Tracked* owner, Routine routine) { Step(Entry{AnyHandle(owner), owner, routine.Release()}); }

void Routines::Step(Entry e) {
    e.h.promise().wait = Routine::Wait::None;
    e.h.resume();
    if (e.h.done()) {
        e.h.destroy();
        return;
    }
    waiting_.push_back(e);
}

void Routines::StopAll(const Tracked* owner) {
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
    // Routines that wait again while this pass runs are queued for a later pass.
    std::vector<Entry> keep;
    std::vector<Entry>& now = resuming_;
    now.clear();
    for (Entry& e : waiting_) {
        if (!e.h) continue;
        if (!e.owner) {
            e.h.destroy();
            continue;
        }
        const Routine::Wait w = e.h.promise().wait;
        const bool ready = w == which || (which == Routine::Wait::NextFrame && w == Routine::Wait::Until);
        (ready ? now : keep).push_back(e);
    }
    waiting_ = std::move(keep);
    for (size_t i = 0; i < now.size(); ++i) {
        Entry e = now[i];
        if (!e.h) continue;
        now[i].h = {};  // from here on the routine is this step's to keep or end
        if (!e.owner) {
            e.h.destroy();
            continue;
        }
        if (e.h.promise().wait == Routine::Wait::Until && !e.h.promise().until()) {
            waiting_.push_back(e);
            continue;
        }
        Step(e);
    }
    now.clear();
}

void Routines::ResumeNextFrame() { Resume(Routine::Wait::NextFrame); }
void Routines::ResumeEndOfFrame() { Resume(Routine::Wait::EndOfFrame); }

size_t Routines::Count() const {
    size_t n = 0;
    for (const Entry& e : waiting_) n += (e.h && e.owner) ? 1 : 0;
    return n;
}

}  // namespace hf
