#include "engine/core/Routine.h"

#include <utility>

namespace hf {

Routines::~Routines() {
    for (std::vector<Entry>* list : {&frameWaits_, &endWaits_})
        for (Entry& e : *list)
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
    const Routine::Wait w = e.h.promise().wait;
    const bool atEnd = w == Routine::Wait::EndOfFrame || w == Routine::Wait::EndOfFrameWhen;
    (atEnd ? endWaits_ : frameWaits_).push_back(std::move(e));
}

void Routines::StopAll(const Tracked* owner) {
    for (Running& r : running_)
        if (r.owner == owner) r.stopped = true;
    for (std::vector<Entry>* list : {&frameWaits_, &endWaits_}) {
        for (Entry& e : *list) {
            if (e.ownerPtr == owner && e.h) {
                e.h.destroy();
                e.h = {};
            }
        }
    }
}

// Asked at the routine's turn in its pass, after the routines before it have run.
bool Routines::Due(const Entry& e) const {
    Routine::promise_type& p = e.h.promise();
    switch (p.wait) {
        case Routine::Wait::NextFrame:
            // "Next frame" is a later frame than the one the wait began in.
            return e.frame < frame_;
        case Routine::Wait::EndOfFrame:
            return true;
        case Routine::Wait::Until:
        case Routine::Wait::EndOfFrameWhen:
            return p.until();
        case Routine::Wait::None:
            break;
    }
    return false;
}

// One pass over a list, in place: a routine that is not due yet closes up towards the front,
// keeping its order; one that is due leaves its slot and runs. A routine that waits again (or
// starts) while the pass runs is added behind the list's first `n` and so waits for a later
// pass; a routine stopped meanwhile leaves an empty slot behind, wherever it is.
void Routines::Resume(std::vector<Entry>& list) {
    const size_t n = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Entry& e = list[i];
        if (!e.h) continue;
        if (!e.owner) {
            e.h.destroy();
            e.h = {};
            continue;
        }
        if (!Due(e)) {
            if (kept != i) {
                list[kept] = std::move(e);
                list[i].h = {};  // the handle is copied by the move; one slot holds it
            }
            ++kept;
            continue;
        }
        Entry due = std::move(e);
        list[i].h = {};        // from here on the routine is this step's to keep or end
        Step(std::move(due));  // may add to `list`: `e` is not used after this
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(n));
}

size_t Routines::Count() const {
    size_t n = 0;
    for (const std::vector<Entry>* list : {&frameWaits_, &endWaits_})
        for (const Entry& e : *list) n += (e.h && e.owner) ? 1 : 0;
    return n;
}

}  // namespace hf
