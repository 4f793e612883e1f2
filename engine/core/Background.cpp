#include "engine/core/Background.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#ifndef HF_NO_THREADS
#include <thread>
#endif

namespace hf {

struct BackgroundJob::State {
    State(size_t count, Part p) : parts(count), part(std::move(p)), errors(count) {}

    // Runs up to `most` of the parts no one has taken yet, on the calling thread.
    void Run(size_t most) {
        for (size_t n = 0; n < most; ++n) {
            const size_t i = next++;
            if (i >= parts) return;
            try {
                part(i);
            } catch (...) {
                errors[i] = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex);
                ++done;
            }
            changed.notify_all();
        }
    }
    bool AllDone() {
        const std::lock_guard lock(mutex);
        return done == parts;
    }
    void WaitForAll() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return done == parts; });
    }
    void JoinThreads() {
#ifndef HF_NO_THREADS
        for (std::thread& t : threads) t.join();
        threads.clear();
#endif
    }

    const size_t parts;
    const Part part;
    std::vector<std::exception_ptr> errors;  // each written by the one thread running its part
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    size_t done = 0;               // guarded by `mutex`
    bool runsInFrame = !kThreads;  // no thread of its own: Poll runs the parts
#ifndef HF_NO_THREADS
    std::vector<std::thread> threads;
#endif
};

BackgroundJob::BackgroundJob() = default;

BackgroundJob::~BackgroundJob() {
    Cancel();
}

void BackgroundJob::Start(size_t parts, Part part, size_t threads,
                          const std::function<void()>& atThreadExit) {
    Cancel();
    state_ = std::make_unique<State>(parts, std::move(part));
#ifndef HF_NO_THREADS
    State* const s = state_.get();
    try {
        for (size_t t = 0; t < threads && t < parts; ++t)
            s->threads.emplace_back([s, atThreadExit] {
                s->Run(kAllParts);
                if (atThreadExit) atThreadExit();
            });
    } catch (const std::system_error&) {
        // The system has no thread to spare: what the started ones do not take, the frame
        // does, as in a build without threads.
    }
    s->runsInFrame = s->threads.empty();
#else
    (void)threads;
    (void)atThreadExit;
#endif
}

bool BackgroundJob::Poll(size_t slice) {
    if (!state_) return false;
    if (state_->runsInFrame) state_->Run(slice);
    return state_->AllDone();
}

bool BackgroundJob::Ready() const {
    return state_ && state_->AllDone();
}

std::exception_ptr BackgroundJob::Finish() {
    if (!state_) return nullptr;
    state_->Run(kAllParts);
    state_->WaitForAll();
    state_->JoinThreads();
    std::exception_ptr first;
    for (const std::exception_ptr& e : state_->errors)
        if (e) {
            first = e;
            break;
        }
    state_.reset();
    return first;
}

void BackgroundJob::Cancel() {
    if (!state_) return;
    state_->next = state_->parts;
    state_->JoinThreads();
    state_.reset();
}

}  // namespace hf
