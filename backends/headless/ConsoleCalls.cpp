// The console's commands that act on the game's names: operations (with or without numbers),
// class-wide events, and copies of templates.
#include <cmath>
#include <ostream>
#include <string>

#include "backends/headless/Address.h"
#include "backends/headless/Compare.h"
#include "backends/headless/Console.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Schema.h"
#include "engine/world/World.h"

namespace hf {
namespace {

// Used by Arguments for the "takes ..." part of the error: 0 gives "no numbers", 1 gives "1
// number", 3 gives "3 numbers".
std::string Numbers(size_t n) {
    return n == 0 ? "no numbers" : n == 1 ? "1 number" : std::to_string(n) + " numbers";
}

// "2 numbers", or "2 arguments" when one of them is text.
std::string Arguments(const std::vector<OpParam>& params) {
    for (const OpParam& p : params)
        if (p.text) return params.size() == 1 ? "1 argument" : std::to_string(params.size()) + " arguments";
    return Numbers(params.size());
}

// The arguments of a call, each checked against what the operation takes.
std::vector<OpArg> CallArguments(const std::string& name, const std::vector<OpParam>& params,
                                 const std::vector<Token>& args) {
    // The count is settled first, so that params[i] and args[i] pair up in the loop below.
    if (args.size() != params.size())
        throw ScriptError(name + " takes " + Arguments(params) + ", not " + std::to_string(args.size()));
    std::vector<OpArg> values;
    for (size_t i = 0; i < args.size(); ++i) {
        const OpParam& p = params[i];
        // A text parameter takes the token as written: no number is parsed and min, max and whole
        // are not looked at.
        if (p.text) {
            values.emplace_back(args[i].text);
            continue;
        }
        const std::string what = "number " + std::to_string(i + 1) + " of " + name;
        const double v = NumberArg(args[i], what.c_str());
        // A number is whole when rounding it down changes nothing: 2.5 becomes 2 and is refused.
        // Whole parameters have their range checked here too, so that the message can name both
        // bounds; the check below is for parameters that take fractions.
        if (p.whole && (v != std::floor(v) || v < p.min || v > p.max))
            throw ScriptError(what + " must be a whole number from " +
                              std::to_string(static_cast<int64_t>(p.min)) + " to " +
                              std::to_string(static_cast<int64_t>(p.max)) + ", not '" + args[i].text + "'");
        if (v < p.min || v > p.max) throw ScriptError(what + " is out of range: '" + args[i].text + "'");
        values.emplace_back(v);
    }
    return values;
}

Event& EventOf(const MemberRef& ref) {
    Event* e = ref.cls.type->FindEvent(ref.member);
    if (!e) throw ScriptError(ref.cls.name + " has no class-wide event '" + ref.member + "'");
    return *e;
}

}  // namespace

// An operation can exist in two forms under one name, plain and with numbers; both are looked up,
// and the presence of arguments chooses between them. In either form the arguments are checked
// before the target is looked up, so a bad argument is reported ahead of a missing instance.
void Console::Call(const Args& a) {
    const MemberRef ref = ParseMemberRef(a[0].text, "call", "Class.Operation");
    const std::string name = ref.cls.name + "." + ref.member;
    const Args numbers(a.begin() + 1, a.end());
    const OpInfo* plain = ref.cls.type->FindOp(ref.member);
    const NumberOpInfo* withNumbers = ref.cls.type->FindNumberOp(ref.member);
    if (!plain && !withNumbers) throw ScriptError(ref.cls.name + " has no operation '" + ref.member + "'");
    // Null stands for the class itself: it is passed only for a class-wide operation named without
    // an index. With an index, or for an operation that is not class-wide, Instance has to supply
    // an object.
    auto target = [&](bool classWide) {
        return classWide && !ref.cls.index ? nullptr : &Instance(world_, ref.cls);
    };
    // With both forms present, no arguments choose the plain one and two arguments the other. With
    // only the plain form, arguments still come here, to be refused by the next line.
    if (plain && (numbers.empty() || !withNumbers)) {
        // Called only for its check, as the result is dropped: against an empty parameter list,
        // two arguments give "takes no numbers, not 2".
        CallArguments(name, {}, numbers);
        plain->call(target(plain->classWide));
        return;
    }
    const std::vector<OpArg> values = CallArguments(name, withNumbers->params, numbers);
    withNumbers->call(target(withNumbers->classWide), values);
}

void Console::Raise(const Args& a) {
    EventOf(ParseMemberRef(a[0].text, "raise", "Class.Event")).Raise();
}

void Console::Listeners(const Args& a) {
    const size_t n = EventOf(ParseMemberRef(a[0].text, "listeners", "Class.Event")).ListenerCount();
    out_ << "listeners " << a[0].text << " = " << n << "\n";
}

void Console::ExpectListeners(const Args& a) {
    const Event& e = EventOf(ParseMemberRef(a[0].text, "expect-listeners", "Class.Event"));
    const CompareOp op = ParseCompareOp(a[1].text);
    // The operator and the number are read before anything is compared, so a malformed line throws
    // instead of counting as a failed expectation.
    const Value wanted = WholeArg(a[2], "the number of listeners", 0);
    const Value seen = static_cast<int64_t>(e.ListenerCount());
    Check(Holds(seen, op, wanted), seen);
}

void Console::Spawn(const Args& a) {
    const std::string& name = a[0].text;
    const Vec3 at{static_cast<float>(NumberArg(a[1], "x")), static_cast<float>(NumberArg(a[2], "y")), 0};
    TemplateRef t;
    try {
        // Only the lookup is inside the try: an exception from Instantiate below keeps its own
        // message and is not reported as a template that does not load.
        t = world_.FindTemplate(name);
    } catch (const std::exception& e) {
        throw ScriptError("template '" + name + "' does not load: " + e.what());
    }
    out_ << "spawn " << name << " = " << world_.Instantiate(t, at).Path() << "\n";
}

}  // namespace hf
