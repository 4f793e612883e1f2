#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/services/QuitSignal.h"

namespace hf {

class Log;

// What the game may ask of the application around it.
class AppServices {
public:
    explicit AppServices(Log& log, std::string version) : log_(log), version_(std::move(version)) {}
    void Quit() { quitRequested_ = true; }
    // Asked by the game, or (for a run that watches them) by a quit signal.
    bool QuitRequested() const { return quitRequested_ || (watchSignals_ && QuitSignalReceived() != 0); }
    // A run without a window of its own hears quit signals through QuitRequested.
    void WatchQuitSignals() { watchSignals_ = true; }
    const std::string& Version() const { return version_; }
    // Opens an http or https address in the player's browser. The address is handed to the
    // opener as one argument, never through a shell; anything else is refused and logged.
    bool OpenURL(std::string_view url);
    // Turns opening off (tests and headless runs): the address is only logged.
    void SetOpenerEnabled(bool on) { openerEnabled_ = on; }
    static bool IsWebAddress(std::string_view url);
    // A file the game wrote for the player (an export), handed to them: in a page, as a
    // download; elsewhere it stays where it was written.
    void OfferFile(const std::filesystem::path& file);
    // In a page the player picks the file to read: true while the picker is open (the page
    // copies the pick to `file`, calls FilePicked, and the caller runs again); false once the
    // pick is in place, and always outside a page, where `file` is read where it is.
    bool PickFile(const std::filesystem::path& file);
    void FilePicked() { filePicked_ = true; }
    // The interface's size on screen in percent of its logical size, as the game asks for it;
    // a window follows it from its next frame, a run without one only keeps it. 0: not asked
    // for in this run, so the window keeps the size it opened at.
    int InterfaceScale() const { return interfaceScale_; }
    void SetInterfaceScale(int percent) { interfaceScale_ = percent; }

    // The wall clock, in seconds since 1970 (UTC), for the time of each save and the time
    // away. A window reads the system's clock; any other run keeps a clock of its own that
    // moves only when told, so scripts and tests repeat exactly, and never measures a time
    // away with it.
    int64_t WallClockSeconds() const;
    // The time away is measured on this clock: the window's, or a test's fixed clock.
    bool ClockMeasuresTimeAway() const { return systemClock_ || measuringClock_; }
    void UseSystemClock() { systemClock_ = true; }
    void SetWallClock(int64_t seconds, bool measuresTimeAway) {
        systemClock_ = false;
        ownClock_ = seconds;
        measuringClock_ = measuresTimeAway;
    }
    void AdvanceWallClock(int64_t seconds) { ownClock_ += seconds; }
    // A time away given for the next entry into the factory instead of the clock's (the
    // console's `away`); taken once.
    void SetNextTimeAway(double seconds) { nextTimeAway_ = seconds; }
    std::optional<double> TakeNextTimeAway() { return std::exchange(nextTimeAway_, std::nullopt); }
    // True the first time it is asked about `what` in this run (a setting used once).
    bool FirstTime(std::string_view what) { return once_.emplace(what).second; }
    // The cap on the time away chosen in this run (the options' switch), in hours; none: the
    // setting's.
    std::optional<float> timeAwayHours;

private:
    Log& log_;
    std::string version_;
    bool quitRequested_ = false;
    bool openerEnabled_ = true;
    bool watchSignals_ = false;
    int interfaceScale_ = 0;
    bool systemClock_ = false, measuringClock_ = false;
    // A run without a window starts its clock at 2025-01-01 00:00 UTC.
    int64_t ownClock_ = 1735689600;
    std::optional<double> nextTimeAway_;
    std::set<std::string, std::less<>> once_;
    bool filePicked_ = false;
};

}  // namespace hf
