#pragma once
// Work beside the frames: a job in parts, part i making result i (a scene file read, the
// sound clips synthesised, a frame's pictures rasterised).
//
// Where the game may start threads (the desktop), a job runs on threads of its own from the
// moment it starts, and the frame only looks whether it is done. Where it may not (a browser
// page without cross-origin isolation, where a thread never starts: built with
// HF_NO_THREADS), nothing runs until the frame polls, and each poll runs the next slice of
// parts on the frame's own thread, so that no frame stalls for the whole job. The parts are
// taken by the same code in both builds; only who runs them differs.
#include <cstddef>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace hf {

#ifdef HF_NO_THREADS
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

// The parts of a job and their errors, whatever the type of their results.
class BackgroundJob {
public:
    using Part = std::function<void(size_t)>;
    static constexpr size_t kAllParts = std::numeric_limits<size_t>::max();

    BackgroundJob();
    ~BackgroundJob();  // as Cancel
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // A job already started is cancelled first. `threads`: how many threads of its own the
    // job runs on where there are threads (none: the parts wait for Poll or Finish); each
    // runs `atThreadExit` as it ends.
    void Start(size_t parts, Part part, size_t threads, const std::function<void()>& atThreadExit);
    // A job was started and not yet finished or cancelled.
    bool Started() const { return state_ != nullptr; }
    // Whether every part is done. A job with no thread of its own first runs up to `slice`
    // of its parts here.
    bool Poll(size_t slice);
    bool Ready() const;
    // Waits for every part, running here the ones no thread has taken, and ends the job;
    // returns the error of the first part that threw, if any.
    std::exception_ptr Finish();
    // No part is taken any more; the ones under way finish first. Ends the job.
    void Cancel();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A job whose parts make results of type R (default-constructible; not bool, whose vector
// packs neighbours into one byte).
template <class R>
class Background {
public:
    void Start(size_t parts, std::function<R(size_t)> part, size_t threads = 1,
               const std::function<void()>& atThreadExit = {}) {
        job_.Cancel();
        results_ = std::vector<R>(parts);
        job_.Start(
            parts, [this, part = std::move(part)](size_t i) { results_[i] = part(i); }, threads,
            atThreadExit);
    }
    bool Started() const { return job_.Started(); }
    bool Poll(size_t slice = 1) { return job_.Poll(slice); }
    bool Ready() const { return job_.Ready(); }
    // The results in the order of their parts, once all are made (see BackgroundJob::Finish);
    // rethrows the first part's error. The job is over after it.
    std::vector<R> Take() {
        const std::exception_ptr error = job_.Finish();
        std::vector<R> results = std::move(results_);
        results_.clear();
        if (error) std::rethrow_exception(error);
        return results;
    }
    void Cancel() {
        job_.Cancel();
        results_.clear();
    }

private:
    std::vector<R> results_;
    BackgroundJob job_;  // declared last: its threads end before the results they write go
};

}  // namespace hf
