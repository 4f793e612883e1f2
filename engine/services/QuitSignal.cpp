#include "engine/services/QuitSignal.h"

#include <atomic>
#include <initializer_list>

namespace hf {
namespace {

std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the flag is written from a signal handler");

void OnQuitSignal(int signal) {
    received.store(signal);
}

}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read or a wait that blocks returns at the signal instead of swallowing
    // it and waiting on. A second signal of the kind ends the process the default way.
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void RequestQuitFromSignal(int signal) {
    received.store(signal);
}

int QuitSignalReceived() {
    return received.load();
}

int TakeQuitSignal() {
    // Reads and clears in one step, so a signal landing in between is not lost.
    return received.exchange(0);
}

}  // namespace hf
