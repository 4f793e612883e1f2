/*
 * Passes one batch of changes at a time to a background thread and brings its result back. Submit
 * fills batch_ and wakes Run, which writes with the mutex released and leaves the outcome for
 * TakeOutcome. batch_ and writing_, both under the mutex, together tell Wait and TakeOutcome
 * whether work is under way.
 */
#include "engine/prefs/CommitWriter.h"

#include <utility>

#include "engine/prefs/Database.h"

namespace hf::store {

CommitWriter::CommitWriter(Database& db) : db_(db), thread_([this] { Run(); }) {}

CommitWriter::~CommitWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void CommitWriter::Submit(Changes batch) {
    {
        std::lock_guard lock(mutex_);
        batch_ = std::move(batch);
        outcome_.reset();
    }
    wake_.notify_one();
}

void CommitWriter::Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !batch_ && !writing_; });
}

std::optional<CommitWriter::Outcome> CommitWriter::TakeOutcome() {
    std::lock_guard lock(mutex_);
    if (batch_ || writing_) return std::nullopt;
    return std::exchange(outcome_, std::nullopt);
}

void CommitWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A batch handed over before the stop is still written, since the loop ends only when
        // batch_ is empty.
        wake_.wait(lock, [this] { return stop_ || batch_; });
        if (!batch_) return;  // stopping, with nothing left to write
        Outcome out{std::move(*batch_), {}};
        batch_.reset();
        writing_ = true;
        lock.unlock();
        try {
            db_.Write(out.batch);
        } catch (const SqlError& e) {
            out.error = PlainReason(e) + ": " + e.what();
        }
        lock.lock();
        writing_ = false;
        outcome_ = std::move(out);
        done_.notify_all();
    }
}

}  // namespace hf::store
