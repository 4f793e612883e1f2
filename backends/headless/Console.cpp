/*
 * Runs script lines one at a time: Execute tokenizes a line, finds its command in a table, checks
 * the argument count, calls the handler and turns the outcome into a Result. Handlers report in
 * two ways: a false expectation goes through Check into failure_, and a mistake in the script is
 * thrown as ScriptError. The field and count commands here reach the world through Resolve,
 * ParseClassRef and CountLive. Once quit_ is set or the application asks to quit, further commands
 * are refused.
 */
#include "backends/headless/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "backends/headless/Address.h"
#include "backends/headless/Compare.h"
#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "engine/services/AppServices.h"
#include "engine/ui/Controls.h"
#include "engine/world/World.h"

namespace hf {
namespace {

// The result is a view into the argument and must not outlive it. Line ends are stripped only from
// the back.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A value token for a place: text places take unquoted tokens as the text they are, and an
// unquoted null stands for an empty reference.
Value ValueFor(const Place& p, const Token& t) {
    // Comes before the text test, so a bare null is an empty value even for a text place, while
    // "null" in quotes stays text.
    if (!t.quoted && t.text == "null") return Value();
    // For a text place, 12 is the text "12" and not a number.
    if (p.textual) return t.text;
    return ParseValue(t.text, t.quoted);
}

}  // namespace

// Infinity and NaN are refused here, so callers can calculate with the result unchecked.
double NumberArg(const Token& t, const char* what) {
    const Value v = ParseValue(t.text, t.quoted);
    if (!IsNumber(v) || !std::isfinite(AsNumber(v)))
        throw ScriptError(std::string(what) + " must be a finite number, not '" + t.text + "'");
    return AsNumber(v);
}

// Only a value parsed as int64_t passes; a double is refused even when its fraction is zero. Both
// limits are inclusive.
int64_t WholeArg(const Token& t, const char* what, int64_t min, int64_t max) {
    const Value v = ParseValue(t.text, t.quoted);
    const auto* i = std::get_if<int64_t>(&v);
    if (!i || *i < min || *i > max) {
        std::string range = "of at least " + std::to_string(min);
        // The default maximum means no upper limit, so the message gives only the lower one: "of
        // at least 0", against "from 1 to 10" when both are set.
        if (max != INT64_MAX) range = "from " + std::to_string(min) + " to " + std::to_string(max);
        throw ScriptError(std::string(what) + " must be a whole number " + range + ", not '" + t.text + "'");
    }
    return *i;
}

const Console::Command* Console::FindCommand(std::string_view name) {
    constexpr size_t kAny = 64;  // numbers an operation may take
    // The two numbers are the fewest and most arguments, not counting the command's name. Execute
    // enforces them, which is why handlers index their arguments without checking; keep them in
    // step with what the handler reads. The order of rows is free, since lookups use the sorted
    // list below.
    static const Command kCommands[] = {
        {"dt", &Console::Dt, 1, 1, "dt SECONDS"},
        {"seed", &Console::Seed, 1, 1, "seed N"},
        {"frames", &Console::Frames, 1, 1, "frames N"},
        {"seconds", &Console::Seconds, 1, 1, "seconds S"},
        {"scene", &Console::Scene, 1, 1, "scene NAME"},
        {"expect-scene", &Console::ExpectScene, 1, 1, "expect-scene NAME"},
        {"pause", &Console::Pause, 0, 0, "pause"},
        {"resume", &Console::Resume, 0, 0, "resume"},
        {"away", &Console::Away, 1, 1, "away SECONDS"},
        {"call", &Console::Call, 1, 1 + kAny, "call Class.Operation [ARG ...]"},
        {"raise", &Console::Raise, 1, 1, "raise Class.Event"},
        {"listeners", &Console::Listeners, 1, 1, "listeners Class.Event"},
        {"expect-listeners", &Console::ExpectListeners, 3, 3, "expect-listeners Class.Event OP N"},
        {"spawn", &Console::Spawn, 3, 3, "spawn TEMPLATE X Y"},
        {"press", &Console::Press, 1, 1, "press PATH"},
        {"press-in", &Console::PressIn, 1, 1, "press-in ADDRESS"},
        {"buttons", &Console::Buttons, 0, 0, "buttons"},
        {"where", &Console::Where, 1, 1, "where PATH"},
        {"tap", &Console::Tap, 2, 2, "tap X Y"},
        {"touch", &Console::TouchBegin, 2, 2, "touch X Y"},
        {"move", &Console::TouchMove, 2, 2, "move X Y"},
        {"release", &Console::TouchRelease, 0, 0, "release"},
        {"click", &Console::Click, 2, 2, "click X Y"},
        {"back", &Console::Back, 0, 0, "back"},
        {"key", &Console::Key, 1, 1, "key NAME"},
        {"tap-on", &Console::TapOn, 1, 1, "tap-on Class"},
        {"click-on", &Console::ClickOn, 1, 1, "click-on Class"},
        {"set", &Console::Set, 2, 2, "set ADDRESS VALUE"},
        {"get", &Console::Get, 1, 1, "get ADDRESS"},
        {"expect", &Console::Expect, 3, 3, "expect ADDRESS OP VALUE"},
        {"count", &Console::Count, 1, 1, "count Class"},
        {"expect-count", &Console::ExpectCount, 3, 3, "expect-count Class OP N"},
        {"plays", &Console::Plays, 1, 1, "plays Class"},
        {"expect-plays", &Console::ExpectPlays, 3, 3, "expect-plays Class OP N"},
        {"clear-plays", &Console::ClearPlays, 0, 0, "clear-plays"},
        {"pref", &Console::Pref, 1, 1, "pref KEY"},
        {"set-pref", &Console::SetPref, 3, 3, "set-pref KEY int|float VALUE"},
        {"delete-pref", &Console::DeletePref, 1, 1, "delete-pref KEY"},
        {"expect-pref", &Console::ExpectPref, 3, 3, "expect-pref KEY OP VALUE"},
        {"expect-log", &Console::ExpectLog, 1, 1, "expect-log \"TEXT\""},
        {"expect-no-log", &Console::ExpectNoLog, 1, 1, "expect-no-log \"TEXT\""},
        {"expect-log-count", &Console::ExpectLogCount, 3, 3, "expect-log-count \"TEXT\" OP N"},
        {"clear-log", &Console::ClearLog, 0, 0, "clear-log"},
        {"quit", &Console::Quit, 0, 0, "quit"},
        {"dump", &Console::Dump, 0, 0, "dump"},
    };
    // Looked up by name: a script runs a line a frame, some of them many times a second.
    static const std::vector<const Command*> kByName = [] {
        // Built once, on the first lookup. The pointers stay valid because kCommands is static
        // too.
        std::vector<const Command*> v;
        for (const Command& c : kCommands) v.push_back(&c);
        std::sort(v.begin(), v.end(), [](const Command* a, const Command* b) { return a->name < b->name; });
        return v;
    }();
    const auto at = std::lower_bound(kByName.begin(), kByName.end(), name,
                                     [](const Command* c, std::string_view n) { return c->name < n; });
    // lower_bound gives the first name not less than the one asked for, which need not be equal:
    // "clic" lands on "click" and must still come back as unknown.
    return at != kByName.end() && (*at)->name == name ? *at : nullptr;
}

// Both arguments are kept as references and must outlive the console.
Console::Console(World& world, std::ostream& out) : world_(world), out_(out) {
    world_.log.KeepAll();     // expect-log and the log counts look at every line since the start
    pointer_.Follow(world_);  // the scene of now is the one the pointer starts on
}

bool Console::Quitting() const {
    return quit_ || world_.app.QuitRequested();
}

Console::Result Console::Execute(std::string_view line) {
    // Tested before quitting, so blank lines and comments report Ok even after the application has
    // quit.
    if (IsBlankOrComment(line)) return {};
    if (Quitting()) return {Status::Quit, "the application has quit"};
    std::vector<Token> tokens;
    std::string error;
    if (!Tokenize(line, tokens, error)) return {Status::Error, error};
    // A quoted first word is never a command.
    const Command* command = tokens[0].quoted ? nullptr : FindCommand(tokens[0].text);
    if (!command) return {Status::Error, "unknown command '" + tokens[0].text + "'"};
    const Args args(tokens.begin() + 1, tokens.end());
    if (args.size() < command->minArgs || args.size() > command->maxArgs)
        return {Status::Error, "usage: " + std::string(command->usage)};
    // The member outlives the line; without this, one failed expectation would fail each command
    // after it.
    failure_.clear();
    try {
        // Frames already asked for are played before the command sees the world, and those the
        // command asks for right after it. Both calls sit inside the try, so what they throw is
        // reported for this line.
        PlayAhead();
        (this->*command->run)(args);
        PlayAhead();
    } catch (const ScriptError& e) {
        // The handlers go from special to general: ScriptError is itself a std::exception and
        // would be reported as an engine error if that catch came first.
        return {Status::Error, e.what()};
    } catch (const HandlerFailure& e) {
        // A press whose handler threw: the game saves and goes on, as in the window; the
        // script hears of it as a failed line.
        world_.SurviveHandlerFailure(e);
        return {Status::Failed, std::string(Trim(line)) + " failed: " + e.what()};
    } catch (const std::exception& e) {
        // Thrown by the game or the engine while the command ran (a template that does not load).
        return {Status::Error,
                std::string("error while running '") + std::string(Trim(line)) + "': " + e.what()};
    }
    // The quit command has already closed the world and set quit_, so this test keeps World::Quit
    // from running a second time.
    if (!quit_ && world_.app.QuitRequested()) {
        // The game asked to quit (a quit button): the application closes as it would for a player.
        quit_ = true;
        world_.Quit();
    }
    // A failed expectation outranks quitting, so it is not lost; the next command reports Quit.
    if (!failure_.empty()) return {Status::Failed, std::string(Trim(line)) + " failed: " + failure_};
    if (quit_) return {Status::Quit, {}};
    return {};
}

// Records the failure without throwing, so the handler runs on to its end. Execute takes any
// non-empty failure_ as a failed line, and the "value " prefix ensures it is not empty.
void Console::Check(bool held, const Value& seen) {
    if (!held) failure_ = "value " + FormatValue(seen);
}

void Console::Get(const Args& a) {
    const Place p = Resolve(world_, a[0].text);
    out_ << a[0].text << " = " << FormatValue(p.read()) << "\n";
}

void Console::Set(const Args& a) {
    const Place p = Resolve(world_, a[0].text);
    // An empty write marks a read-only place. This and a value that does not fit are script
    // errors, not failed expectations.
    if (!p.write) throw ScriptError(a[0].text + " (" + p.kind + ") cannot be written");
    const Value v = ValueFor(p, a[1]);
    if (!p.write(v))
        throw ScriptError("value " + FormatValue(v) + " does not fit " + a[0].text + " (" + p.kind + ")");
}

void Console::Expect(const Args& a) {
    // Parsed first, so a bad operator is reported before the address is looked at.
    const CompareOp op = ParseCompareOp(a[1].text);
    const Place p = Resolve(world_, a[0].text);
    // Read once, so the value compared is the one a failure shows.
    const Value seen = p.read();
    Check(Holds(seen, op, ValueFor(p, a[2])), seen);
}

void Console::Count(const Args& a) {
    // An unknown type throws here, so a misspelled class is not counted as zero.
    const ClassRef cls = ParseClassRef(a[0].text);
    out_ << "count " << a[0].text << " = " << CountLive(world_, *cls.type) << "\n";
}

void Console::ExpectCount(const Args& a) {
    const ClassRef cls = ParseClassRef(a[0].text);
    const CompareOp op = ParseCompareOp(a[1].text);
    // A negative or fractional count is a script error rather than an expectation that fails.
    const Value wanted = WholeArg(a[2], "the count", 0);
    const Value seen = static_cast<int64_t>(CountLive(world_, *cls.type));
    Check(Holds(seen, op, wanted), seen);
}

void Console::Quit(const Args&) {
    // Tells Execute that the world is being closed here and that the line ends with Status::Quit.
    quit_ = true;
    world_.Quit();
}

}  // namespace hf
