#pragma once
// The thread that writes the frame's changes, so that no frame waits for the disk. One batch
// is written at a time, in one transaction with full sync, on the store's connection; while a
// batch is being written the connection belongs to the writer, and the store waits for it
// (Wait) before it uses the connection itself. Outcomes are read back on the frame's thread,
// which alone logs them. In a build without threads there is no writer: the store writes in
// the frame as before.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/prefs/StoreLayout.h"

namespace hf::store {

class Database;

class CommitWriter {
public:
    struct Outcome {
        Changes batch;      // what was handed over
        std::string error;  // empty: committed
    };

    explicit CommitWriter(Database& db);
    ~CommitWriter();  // waits for the batch under way, then ends the thread
    CommitWriter(const CommitWriter&) = delete;
    CommitWriter& operator=(const CommitWriter&) = delete;

    // Hands over a batch; only once the outcome of the one before is taken.
    void Submit(Changes batch);
    // Waits until no batch is being written.
    void Wait();
    // The outcome of the batch written last, once (none while one is under way).
    std::optional<Outcome> TakeOutcome();

private:
    void Run();

    Database& db_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::optional<Changes> batch_;  // handed over, not yet written
    bool writing_ = false;
    std::optional<Outcome> outcome_;
    bool stop_ = false;
    std::thread thread_;  // last: it starts once the rest is set up
};

}  // namespace hf::store
