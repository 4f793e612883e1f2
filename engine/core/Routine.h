#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace hf {

// A routine that runs across frames: a C++20 coroutine returning Routine that waits with
// `co_await NextFrame{}`, `co_await EndOfFrame{}`, `co_await WaitUntil{condition}` or
// `co_await EndOfFrameWhen{condition}` (the end of the first frame at whose end it holds).
class Routine {
public:
    enum class Wait { None, NextFrame, EndOfFrame, Until, EndOfFrameWhen };
    struct promise_type {
        Wait wait = Wait::None;
        std::function<bool()> until;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using HandleType = co::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    HandleType Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(HandleType h) : h_(h) {}
    HandleType h_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const noexcept { h.promise().wait = Routine::Wait::NextFrame; }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const noexcept { h.promise().wait = Routine::Wait::EndOfFrame; }
    void await_resume() const noexcept {}
};

// For a routine that has work at the end of some frames only: the condition is asked at the end
// of every frame, and the routine is woken only when it holds, which costs a call rather than
// a resume and a wait.
struct EndOfFrameWhen {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) {
        h.promise().wait = Routine::Wait::EndOfFrameWhen;
        h.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::HandleType h) {
        h.promise().wait = Routine::Wait::Until;
        h.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// The running routines of every component.
class Routines {
public:
    Routines() = default;
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;
    ~Routines();

    // A frame begins: routines that waited for the next frame since the last one may go on.
    void BeginFrame() { ++frame_; }
    // Runs the routine at once up to its first wait.
    void Start(Tracked* owner, Routine routine);
    void StopAll(const Tracked* owner);
    // A pass over a list nobody waits in is a test of its size.
    void ResumeNextFrame() {  // frame step 5: next-frame and condition waits
        if (!frameWaits_.empty()) Resume(frameWaits_);
    }
    void ResumeEndOfFrame() {  // frame step 7
        if (!endWaits_.empty()) Resume(endWaits_);
    }
    size_t Count() const;

private:
    struct Entry {
        AnyHandle owner;
        const Tracked* ownerPtr;
        Routine::HandleType h;
        uint64_t frame = 0;  // the frame in which it began to wait
    };
    struct Running {
        const Tracked* owner;
        bool stopped;
    };
    void Step(Entry e);
    void Resume(std::vector<Entry>& list);
    bool Due(const Entry& e) const;
    // The waits of each pass in a list of their own, in the order they began, so that a pass
    // never looks at the routines of the other.
    std::vector<Entry> frameWaits_;  // next frame and conditions
    std::vector<Entry> endWaits_;    // end of frame, with or without a condition
    std::vector<Running> running_;   // routines running right now (one may start another)
    uint64_t frame_ = 0;
};

}  // namespace hf
