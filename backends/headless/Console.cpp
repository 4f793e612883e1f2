#include "backends/headless/Console.h"

#include <array>
#include <cstdint>
#include <ostream>

#include "backends/headless/Address.h"
#include "backends/headless/Compare.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Schema.h"
#include "engine/world/World.h"

namespace hf {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A value token for a place: text places take unquoted tokens as the text they are, and an
// unquoted null stands for an empty reference.
Value ValueFor(const Place& p, const Token& t) {
    if (!t.quoted && t.text == "null") return Value();
    if (p.textual) return t.text;
    return ParseValue(t.text, t.quoted);
}

}  // namespace

double NumberArg(const Token& t, const char* what) {
    const Value v = ParseValue(t.text, t.quoted);
    if (!IsNumber(v)) throw ScriptError(std::string(what) + " must be a number, not '" + t.text + "'");
    return AsNumber(v);
}

int64_t WholeArg(const Token& t, const char* what, int64_t min) {
    const Value v = ParseValue(t.text, t.quoted);
    if (!std::holds_alternative<int64_t>(v) || std::get<int64_t>(v) < min)
        throw ScriptError(std::string(what) + " must be a whole number of at least " + std::to_string(min) +
                          ", not '" + t.text + "'");
    return std::get<int64_t>(v);
}

const Console::Command* Console::FindCommand(std::string_view name) {
    static const std::array<Command, 29> kCommands{{
        {"dt", &Console::Dt, 1, 1, "dt SECONDS"},
        {"seed", &Console::Seed, 1, 1, "seed N"},
        {"frames", &Console::Frames, 1, 1, "frames N"},
        {"seconds", &Console::Seconds, 1, 1, "seconds S"},
        {"scene", &Console::Scene, 1, 1, "scene NAME"},
        {"call", &Console::Call, 1, 1, "call Class.Operation"},
        {"press", &Console::Press, 1, 1, "press PATH"},
        {"buttons", &Console::Buttons, 0, 0, "buttons"},
        {"tap", &Console::Tap, 2, 2, "tap X Y"},
        {"touch", &Console::TouchBegin, 2, 2, "touch X Y"},
        {"move", &Console::TouchMove, 2, 2, "move X Y"},
        {"release", &Console::TouchRelease, 0, 0, "release"},
        {"click", &Console::Click, 2, 2, "click X Y"},
        {"tap-on", &Console::TapOn, 1, 1, "tap-on Class"},
        {"click-on", &Console::ClickOn, 1, 1, "click-on Class"},
        {"set", &Console::Set, 2, 2, "set ADDRESS VALUE"},
        {"get", &Console::Get, 1, 1, "get ADDRESS"},
        {"expect", &Console::Expect, 3, 3, "expect ADDRESS OP VALUE"},
        {"count", &Console::Count, 1, 1, "count Class"},
        {"expect-count", &Console::ExpectCount, 3, 3, "expect-count Class OP N"},
        {"plays", &Console::Plays, 1, 1, "plays Class"},
        {"expect-plays", &Console::ExpectPlays, 3, 3, "expect-plays Class OP N"},
        {"pref", &Console::Pref, 1, 1, "pref KEY"},
        {"set-pref", &Console::SetPref, 3, 3, "set-pref KEY int|float VALUE"},
        {"expect-log", &Console::ExpectLog, 1, 1, "expect-log \"TEXT\""},
        {"expect-no-log", &Console::ExpectNoLog, 1, 1, "expect-no-log \"TEXT\""},
        {"clear-log", &Console::ClearLog, 0, 0, "clear-log"},
        {"quit", &Console::Quit, 0, 0, "quit"},
        {"dump", &Console::Dump, 0, 0, "dump"},
    }};
    for (const Command& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

Console::Console(World& world, std::ostream& out) : world_(world), out_(out) {}

bool Console::Quitting() const {
    return quit_ || world_.app.QuitRequested();
}

Console::Result Console::Execute(std::string_view line) {
    if (IsBlankOrComment(line)) return {};
    if (Quitting()) return {Status::Quit, "the application has quit"};
    std::vector<Token> tokens;
    std::string error;
    if (!Tokenize(line, tokens, error)) return {Status::Error, error};
    const Command* command = tokens[0].quoted ? nullptr : FindCommand(tokens[0].text);
    if (!command) return {Status::Error, "unknown command '" + tokens[0].text + "'"};
    const Args args(tokens.begin() + 1, tokens.end());
    if (args.size() < command->minArgs || args.size() > command->maxArgs)
        return {Status::Error, "usage: " + std::string(command->usage)};
    failure_.clear();
    try {
        (this->*command->run)(args);
    } catch (const ScriptError& e) {
        return {Status::Error, e.what()};
    } catch (const std::exception& e) {
        // Thrown by the game or the engine while the command ran (a template that does not load).
        return {Status::Error,
                std::string("error while running '") + std::string(Trim(line)) + "': " + e.what()};
    }
    if (!quit_ && world_.app.QuitRequested()) {
        // The game asked to quit (a quit button): the application closes as it would for a player.
        quit_ = true;
        world_.Quit();
    }
    if (!failure_.empty()) return {Status::Failed, std::string(Trim(line)) + " failed: " + failure_};
    if (quit_) return {Status::Quit, {}};
    return {};
}

void Console::Check(bool held, const Value& seen) {
    if (!held) failure_ = "value " + FormatValue(seen);
}

// ---------------------------------------------------------------- fields

void Console::Get(const Args& a) {
    const Place p = Resolve(world_, a[0].text);
    out_ << a[0].text << " = " << FormatValue(p.read()) << "\n";
}

void Console::Set(const Args& a) {
    const Place p = Resolve(world_, a[0].text);
    if (!p.write) throw ScriptError(a[0].text + " (" + p.kind + ") cannot be written");
    const Value v = ValueFor(p, a[1]);
    if (!p.write(v))
        throw ScriptError("value " + FormatValue(v) + " does not fit " + a[0].text + " (" + p.kind + ")");
}

void Console::Expect(const Args& a) {
    const CompareOp op = ParseCompareOp(a[1].text);
    const Place p = Resolve(world_, a[0].text);
    const Value seen = p.read();
    Check(Holds(seen, op, ValueFor(p, a[2])), seen);
}

void Console::Count(const Args& a) {
    const ClassRef cls = ParseClassRef(a[0].text);
    out_ << "count " << a[0].text << " = " << LiveInstances(world_, *cls.type).size() << "\n";
}

void Console::ExpectCount(const Args& a) {
    const ClassRef cls = ParseClassRef(a[0].text);
    const CompareOp op = ParseCompareOp(a[1].text);
    const Value wanted = WholeArg(a[2], "the count", 0);
    const Value seen = static_cast<int64_t>(LiveInstances(world_, *cls.type).size());
    Check(Holds(seen, op, wanted), seen);
}

namespace {

// The number of starts of a sound component's class-wide audio source.
int64_t PlaysOf(const ClassRef& cls) {
    for (const FieldInfo& f : cls.type->fields) {
        if (!f.classWide || f.codec->Kind() != "component:AudioSource") continue;
        const auto& source = *static_cast<const Handle<AudioSource>*>(f.staticAddress);
        return source ? source->plays : 0;
    }
    throw ScriptError(cls.name + " has no class-wide audio source");
}

}  // namespace

void Console::Plays(const Args& a) {
    out_ << "plays " << a[0].text << " = " << PlaysOf(ParseClassRef(a[0].text)) << "\n";
}

void Console::ExpectPlays(const Args& a) {
    const ClassRef cls = ParseClassRef(a[0].text);
    const CompareOp op = ParseCompareOp(a[1].text);
    const Value wanted = WholeArg(a[2], "the number of plays", 0);
    const Value seen = PlaysOf(cls);
    Check(Holds(seen, op, wanted), seen);
}

void Console::Call(const Args& a) {
    const std::string& text = a[0].text;
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos) throw ScriptError("call needs Class.Operation, not '" + text + "'");
    const ClassRef cls = ParseClassRef(std::string_view(text).substr(0, dot));
    const std::string op = text.substr(dot + 1);
    const OpInfo* o = cls.type->FindOp(op);
    if (!o) throw ScriptError(cls.name + " has no operation '" + op + "'");
    o->call(o->classWide && !cls.index ? nullptr : &Instance(world_, cls));
}

void Console::Quit(const Args&) {
    quit_ = true;
    world_.Quit();
}

// ---------------------------------------------------------------- the store and the log

void Console::Pref(const Args& a) {
    const Prefs::Entry* e = world_.prefs.Find(a[0].text);
    out_ << "pref " << a[0].text << " = ";
    if (!e)
        out_ << "absent";
    else if (const auto* i = std::get_if<int32_t>(e))
        out_ << FormatValue(static_cast<int64_t>(*i));
    else
        out_ << FormatValue(static_cast<double>(std::get<float>(*e)));
    out_ << "\n";
}

void Console::SetPref(const Args& a) {
    if (a[1].text == "int") {
        const Value v = ParseValue(a[2].text, a[2].quoted);
        const auto* i = std::get_if<int64_t>(&v);
        if (!i || *i < INT32_MIN || *i > INT32_MAX)
            throw ScriptError("set-pref int needs a 32-bit whole number, not '" + a[2].text + "'");
        world_.prefs.SetInt(a[0].text, static_cast<int32_t>(*i));
    } else if (a[1].text == "float") {
        world_.prefs.SetFloat(a[0].text, static_cast<float>(NumberArg(a[2], "the value")));
    } else {
        throw ScriptError("set-pref takes int or float, not '" + a[1].text + "'");
    }
}

void Console::ExpectLog(const Args& a) {
    if (!world_.log.Contains(a[0].text)) failure_ = "no such line was written";
}

void Console::ExpectNoLog(const Args& a) {
    if (world_.log.Contains(a[0].text)) failure_ = "the line was written";
}

void Console::ClearLog(const Args&) {
    world_.log.Clear();
}

}  // namespace hf
