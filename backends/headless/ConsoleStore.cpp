// The console's commands about what the game leaves behind: the sounds it started, the store
// and the log.
#include <cmath>
#include <cstdint>
#include <ostream>

#include "backends/headless/Address.h"
#include "backends/headless/Compare.h"
#include "backends/headless/Console.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Schema.h"
#include "engine/world/World.h"

namespace hf {
namespace {

// The number of starts of a sound component's class-wide audio source.
int64_t PlaysOf(const ClassRef& cls) {
    // The first class-wide audio source in field order decides, and later ones are not looked at.
    // A source that is not set counts as 0 plays, while a class without such a field is a script
    // error.
    for (const FieldInfo& f : cls.type->fields) {
        if (!f.classWide || f.codec->Kind() != "component:AudioSource") continue;
        // The cast from an untyped address rests on the Kind test above: a field of that kind must
        // be stored as a Handle<AudioSource>.
        const auto& source = *static_cast<const Handle<AudioSource>*>(f.staticAddress);
        return source ? source->plays : 0;
    }
    throw ScriptError(cls.name + " has no class-wide audio source");
}

// Widens what the store holds, int32_t to int64_t and float to double, which loses nothing.
Value StoredValue(const Prefs::Entry& e) {
    if (const auto* i = std::get_if<int32_t>(&e)) return static_cast<int64_t>(*i);
    return static_cast<double>(std::get<float>(e));
}

int64_t LinesOf(const Log& log, const std::string& text) {
    int64_t n = 0;
    // Only a line equal to the whole text counts: "saved" does not count "saved twice".
    for (const Log::Line& l : log.Lines()) n += l.text == text ? 1 : 0;
    return n;
}

}  // namespace

// ---------------------------------------------------------------- sounds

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

// Sets the counters themselves to 0, so later plays and expect-plays lines count from this point
// on.
void Console::ClearPlays(const Args&) {
    for (Component* c : world_.FindAll(AudioSource::StaticType())) static_cast<AudioSource*>(c)->plays = 0;
}

// ---------------------------------------------------------------- the store

void Console::Pref(const Args& a) {
    const Prefs::Entry* e = world_.prefs.Find(a[0].text);
    out_ << "pref " << a[0].text << " = " << (e ? FormatValue(StoredValue(*e)) : "absent") << "\n";
}

void Console::SetPref(const Args& a) {
    if (a[1].text == "int") {
        const Value v = ParseValue(a[2].text, a[2].quoted);
        const auto* i = std::get_if<int64_t>(&v);
        // The null test guards the two reads of *i, and the range test makes the cast to int32_t
        // below exact: 2147483647 is accepted, 2147483648 is not.
        if (!i || *i < INT32_MIN || *i > INT32_MAX)
            throw ScriptError("set-pref int needs a 32-bit whole number, not '" + a[2].text + "'");
        world_.prefs.SetInt(a[0].text, static_cast<int32_t>(*i));
    } else if (a[1].text == "float") {
        const float f = static_cast<float>(NumberArg(a[2], "the value"));
        // Tested after narrowing, because a number can be finite as a double and not as a float:
        // 1e39 is above the largest float, about 3.4e38, and becomes infinite.
        if (!std::isfinite(f)) throw ScriptError("set-pref float: '" + a[2].text + "' does not fit a float");
        world_.prefs.SetFloat(a[0].text, f);
    } else {
        throw ScriptError("set-pref takes int or float, not '" + a[1].text + "'");
    }
}

void Console::DeletePref(const Args& a) {
    world_.prefs.DeleteKey(a[0].text);
}

void Console::ExpectPref(const Args& a) {
    const Prefs::Entry* e = world_.prefs.Find(a[0].text);
    const CompareOp op = ParseCompareOp(a[1].text);
    // Only the bare word means a missing key; in quotes it goes on to ParseValue like other text.
    if (!a[2].quoted && a[2].text == "absent") {
        if (op != CompareOp::Equal && op != CompareOp::NotEqual)
            throw ScriptError("absent compares only with == or !=");
        // The line fails when "is missing" and "was expected to be missing" differ. With == and a
        // stored key that is false against true, a failure that shows the value; with != and no
        // key it is true against false, a failure that shows "absent".
        if ((e == nullptr) != (op == CompareOp::Equal))
            failure_ = e ? "value " + FormatValue(StoredValue(*e)) : "absent";
        return;
    }
    const Value v = ParseValue(a[2].text, a[2].quoted);
    // Checked before the missing key is dealt with, so a line with a bad value is a script error
    // whether or not the key exists.
    if (!IsNumber(v) || !std::isfinite(AsNumber(v)))
        throw ScriptError("expect-pref compares with a number or absent, not '" + a[2].text + "'");
    // A missing key fails a comparison with a number under every operator, != included.
    if (!e) {
        failure_ = "absent";
        return;
    }
    const Value seen = StoredValue(*e);
    // A float key holds a float: the value it is compared with is taken as one too.
    const Value wanted =
        std::holds_alternative<float>(*e) ? Value(static_cast<double>(static_cast<float>(AsNumber(v)))) : v;
    // A float key set to 0.1 reads back as about 0.1000000015. The 0.1 in the script was narrowed
    // and widened the same way above, so == holds. For an int key the script's number is compared
    // as parsed.
    Check(HoldsExactly(seen, op, wanted), seen);
}

// ---------------------------------------------------------------- the log

void Console::ExpectLog(const Args& a) {
    if (!world_.log.Contains(a[0].text)) failure_ = "no such line was written";
}

void Console::ExpectNoLog(const Args& a) {
    if (world_.log.Contains(a[0].text)) failure_ = "the line was written";
}

void Console::ExpectLogCount(const Args& a) {
    const CompareOp op = ParseCompareOp(a[1].text);
    const Value wanted = WholeArg(a[2], "the number of lines", 0);
    // Counts the lines in the log at this moment, so a clear-log before it restarts the count.
    const Value seen = LinesOf(world_.log, a[0].text);
    Check(Holds(seen, op, wanted), seen);
}

void Console::ClearLog(const Args&) {
    world_.log.Clear();
}

}  // namespace hf
