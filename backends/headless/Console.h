#pragma once
// The console: runs one command line against a world and writes what it prints to a stream.
// The headless runner feeds it a script; a debug console in the window can feed it typed lines.
// The commands:
//   dt SECONDS | seed N | frames N | seconds S | scene NAME
//   call Class.Operation | press PATH | buttons
//   tap X Y | touch X Y | move X Y | release | click X Y | tap-on Class | click-on Class
//   set ADDRESS VALUE | get ADDRESS | expect ADDRESS OP VALUE
//   count Class | expect-count Class OP N | plays Class | expect-plays Class OP N
//   pref KEY | set-pref KEY int|float VALUE
//   expect-log "TEXT" | expect-no-log "TEXT" | clear-log | quit | dump
// Addresses are described in Address.h.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/Tokens.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Value.h"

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

    Console(World& world, std::ostream& out);
    Result Execute(std::string_view line);

private:
    using Args = std::vector<Token>;
    struct Command {
        std::string_view name;
        void (Console::*run)(const Args&);
        size_t minArgs, maxArgs;
        std::string_view usage;
    };
    static const Command* FindCommand(std::string_view name);

    // Fields, counts, sounds, the store and the log (Console.cpp).
    void Get(const Args& a);
    void Set(const Args& a);
    void Expect(const Args& a);
    void Count(const Args& a);
    void ExpectCount(const Args& a);
    void Plays(const Args& a);
    void ExpectPlays(const Args& a);
    void Pref(const Args& a);
    void SetPref(const Args& a);
    void ExpectLog(const Args& a);
    void ExpectNoLog(const Args& a);
    void ClearLog(const Args& a);
    void Call(const Args& a);
    void Quit(const Args& a);
    void Check(bool held, const Value& seen);

    // Time, scenes and input (ConsoleFrames.cpp).
    void Dt(const Args& a);
    void Seed(const Args& a);
    void Frames(const Args& a);
    void Seconds(const Args& a);
    void Scene(const Args& a);
    void Tap(const Args& a);
    void TouchBegin(const Args& a);
    void TouchMove(const Args& a);
    void TouchRelease(const Args& a);
    void Click(const Args& a);
    void TapOn(const Args& a);
    void ClickOn(const Args& a);
    void RunFrame();
    void TouchFrame(TouchPhase phase, Vec2 screen);
    void ClickFrame(Vec2 screen);
    Vec2 ScreenPoint(const Token& x, const Token& y) const;
    Vec2 ScreenPointOf(const Token& classRef) const;

    // Listings (ConsoleReports.cpp).
    void Press(const Args& a);
    void Buttons(const Args& a);
    void Dump(const Args& a);

    bool Quitting() const;

    World& world_;
    std::ostream& out_;
    std::string failure_;  // set by a command whose expectation did not hold
    bool quit_ = false;
    bool touchDown_ = false;
    Vec2 touchAt_;
};

// Helpers for the command files: numbers from tokens, throwing ScriptError.
double NumberArg(const Token& t, const char* what);
int64_t WholeArg(const Token& t, const char* what, int64_t min);

}  // namespace hf
