#pragma once
// The console: runs one command line against a world and writes what it prints to a stream.
// The headless runner feeds it a script; a debug console in the window can feed it typed lines.
// A line holds one command; blank lines and lines starting with # are skipped; "TEXT" in
// double quotes may hold blanks. OP is one of == != < <= > >= (Compare.h).
//
// Time and scenes:
//   dt SECONDS             the frame time from now on: a number or a fraction (1/60) that stays
//                          above 0 as a float
//   seed N                 the seed of the random numbers
//   frames N               N frames, at most 10^9
//   seconds S              frames until S more seconds have passed (S finite, at most 10^9 frames)
//   scene NAME             loads a scene; it arrives at the end of the one frame this runs
//   expect-scene NAME
//   pause | resume         the application loses or regains focus (World::Pause)
//   away SECONDS           the factory scene is entered (or re-entered) as if that long had passed
//                          since the last save: the time away is played out (at most the
//                          offlineHours setting) and the welcome-back panel shows what it made.
//                          Scripts read no wall clock: this is their way to be away
//   Frames the game asked to have played ahead (the time away) are played at once, before the
//   next line runs.
//   Frames wait for the background read of a scene load the game started, so that scene
//   always arrives at the end of the next frame.
// Operations, events and copies:
//   call Class.Operation [ARG ...]   with exactly as many arguments as the operation takes: numbers,
//                          and text ("TEXT" or a word) where it takes text (an identifier);
//                          Class#i.Operation calls it on the i-th live instance
//   raise Class.Event | listeners Class.Event | expect-listeners Class.Event OP N
//   spawn TEMPLATE X Y     a copy of a template at a world point (prints the copy's path)
// Input. X Y are world coordinates, turned into screen points through the main camera. Taps and
// clicks reach the topmost shown control at the point as in the window (engine/ui/Pointer.h):
// a press when the touch begins or the mouse goes down, the click on release over the same
// control, sliders dragged; a hidden or covered button is not pressed. The game sees the touch
// or the mouse press as well.
//   tap X Y | touch X Y | move X Y | release | click X Y | tap-on Class | click-on Class
//   back                   the back key (Esc in the window) goes down: one frame
//   key NAME               a key goes down for one frame, by its lowercase name as the window
//                          names it ("r", "f1"); "ctrl+s" with a Ctrl key held
//   press PATH             clicks the button of the object at PATH ("Canvas/Panel/Ok")
//   press-in ADDRESS       clicks the button of the object an address refers to, or the first
//                          shown button below it (the first of all when none is shown)
//   buttons                lists the buttons, their bindings and what stops a press
//   where PATH             prints where a press of the button at PATH lands, in screen
//                          points ("360 1000"; 720x1280, y down), and fails as press does when
//                          it cannot be pressed: for drivers outside the game, a browser test
//   press and press-in are expectations: when the button is hidden, not interactable or
//   covered at its centre, nothing is clicked and the line fails (exit 1; the script goes on).
// Fields and properties. An address (Address.h) names a component's field or a property of its
// object: `Class.field`, `Class#i.list[2].x`, `Class.@anim.NAME`, where '@' before a property
// always means the object's property, even when the component has a field of that name.
//   set ADDRESS VALUE | get ADDRESS | expect ADDRESS OP VALUE
//   count Class | expect-count Class OP N | dump
// Sound: plays Class | expect-plays Class OP N | clear-plays (every source's count back to 0)
// The store:
//   pref KEY | set-pref KEY int|float VALUE | delete-pref KEY
//   expect-pref KEY OP VALUE   exact, against the value as stored (an int, or a float with
//                              VALUE taken as a float); VALUE absent with == or != for a key
//                              that is not stored
// The log: expect-log "TEXT" | expect-no-log "TEXT" | expect-log-count "TEXT" OP N | clear-log
//   (whole lines, since the start or the last clear-log)
// quit
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/Tokens.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Value.h"
#include "engine/ui/Pointer.h"

namespace hf {

class World;

class Console {
public:
    enum class Status {
        Ok,      // done (blank lines and comments too)
        Failed,  // an expectation did not hold; `message` says what was seen
        Error,   // a script error: unknown command, bad arguments, an address that does not resolve
        Quit,    // the application quit (by `quit`, or because the game asked to)
    };
    struct Result {
        Status status = Status::Ok;
        std::string message;
    };

    // The most frames one command runs.
    static constexpr int64_t kMaxFrames = 1'000'000'000;

    Console(World& world, std::ostream& out);
    Result Execute(std::string_view line);
    // Whether `command` names one of the commands above (a line naming none changes nothing).
    static bool Knows(std::string_view command) { return FindCommand(command) != nullptr; }

private:
    using Args = std::vector<Token>;
    struct Command {
        std::string_view name;
        void (Console::*run)(const Args&);
        size_t minArgs, maxArgs;
        std::string_view usage;
    };
    static const Command* FindCommand(std::string_view name);

    // Fields and counts (Console.cpp).
    void Get(const Args& a);
    void Set(const Args& a);
    void Expect(const Args& a);
    void Count(const Args& a);
    void ExpectCount(const Args& a);
    void Quit(const Args& a);
    void Check(bool held, const Value& seen);

    // Operations, events and copies (ConsoleCalls.cpp).
    void Call(const Args& a);
    void Raise(const Args& a);
    void Listeners(const Args& a);
    void ExpectListeners(const Args& a);
    void Spawn(const Args& a);

    // Sounds, the store and the log (ConsoleStore.cpp).
    void Plays(const Args& a);
    void ExpectPlays(const Args& a);
    void ClearPlays(const Args& a);
    void Pref(const Args& a);
    void SetPref(const Args& a);
    void DeletePref(const Args& a);
    void ExpectPref(const Args& a);
    void ExpectLog(const Args& a);
    void ExpectNoLog(const Args& a);
    void ExpectLogCount(const Args& a);
    void ClearLog(const Args& a);

    // Time and scenes (ConsoleFrames.cpp).
    void Dt(const Args& a);
    void Seed(const Args& a);
    void Frames(const Args& a);
    void Seconds(const Args& a);
    void Scene(const Args& a);
    void ExpectScene(const Args& a);
    void Pause(const Args& a);
    void Resume(const Args& a);
    void Away(const Args& a);
    void RunFrame();
    void PlayAhead();
    void WaitForSceneRead();

    // Touches, clicks and buttons (ConsoleInput.cpp).
    void Tap(const Args& a);
    void TouchBegin(const Args& a);
    void TouchMove(const Args& a);
    void TouchRelease(const Args& a);
    void Click(const Args& a);
    void Back(const Args& a);
    void Key(const Args& a);
    void TapOn(const Args& a);
    void ClickOn(const Args& a);
    void Press(const Args& a);
    void PressIn(const Args& a);
    void Buttons(const Args& a);
    void Where(const Args& a);
    void TapAt(Vec2 screen);
    void ClickAt(Vec2 screen);
    void TouchFrame(TouchPhase phase, Vec2 screen);
    void PressButton(Button& button);
    Vec2 ScreenPoint(const Token& x, const Token& y) const;
    Vec2 ScreenPointOf(const Token& classRef) const;

    // Listings (ConsoleReports.cpp).
    void Dump(const Args& a);

    bool Quitting() const;

    World& world_;
    std::ostream& out_;
    std::string failure_;  // set by a command whose expectation did not hold
    bool quit_ = false;
    bool paused_ = false;
    bool touchDown_ = false;
    Vec2 touchAt_;
    Pointer pointer_;
};

// Helpers for the command files: numbers from tokens, throwing ScriptError.
double NumberArg(const Token& t, const char* what);  // finite
int64_t WholeArg(const Token& t, const char* what, int64_t min, int64_t max = INT64_MAX);

}  // namespace hf
