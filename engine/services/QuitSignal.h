#pragma once
// Signals that end a run the way a player's quit does: the frame in progress finishes, every
// component hears the quit, and the store commits.
#include <csignal>

namespace hf {

// SIGTERM, SIGINT and SIGHUP (the terminal that started the game was closed) ask the run to
// quit. A second one of the same signal ends the process at once, for a run that hangs.
void InstallQuitSignals();
// Safe in a signal handler.
void RequestQuitFromSignal(int signal = SIGTERM);
// The signal that asked for a quit, or 0.
int QuitSignalReceived();
// Takes the request: the signal, or 0, and none is pending afterwards.
int TakeQuitSignal();

}  // namespace hf
