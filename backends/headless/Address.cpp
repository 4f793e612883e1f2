/*
 * Turns a dotted console address into a Place, whose closures read and write one value in the
 * world. Split cuts the text into Segments, Resolve takes the component type and instance from the
 * first, and Walk follows the rest through codecs and references until a field, an axis or an
 * object property ends the path. "App" and a component named alone skip that walk. The closures
 * hold raw pointers into the world, so use a Place at once and don't keep it across frames that
 * may destroy its target. Mistakes in an address are thrown as ScriptError.
 */
#include "backends/headless/Address.h"

#include <algorithm>

#include "backends/headless/ObjectProperties.h"
#include "engine/core/Component.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Schema.h"
#include "engine/services/AppServices.h"
#include "engine/world/World.h"

namespace hf {
namespace {

// One dotted part of an address: a name with optional list indices, "Newbee[3]", or an
// object's property spelled with '@' ("@anim").
struct Segment {
    // Holds neither '@' nor indices and is not empty once Split returns. The first segment's name
    // still carries its "#i".
    std::string name;
    // In written order, so the outermost list comes first.
    std::vector<size_t> indices;
    bool property = false;
};

size_t ParseIndex(std::string_view text, std::string_view address) {
    size_t i = 0;
    if (!ParseNumber(text, i))
        throw ScriptError("bad index '" + std::string(text) + "' in '" + std::string(address) + "'");
    return i;
}

// "Bee13#0.list[2][1].@anim" gives {Bee13#0}, {list, indices 2 and 1} and {anim, property}. The
// result has at least one segment, which lets Resolve read parts[0] unchecked. Dots split even
// inside brackets, so "a[1.5]" fails as an unclosed '['.
std::vector<Segment> Split(std::string_view address) {
    std::vector<Segment> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = address.find('.', start);
        std::string_view part =
            address.substr(start, dot == std::string_view::npos ? address.npos : dot - start);
        Segment s;
        if (part.starts_with('@')) {
            s.property = true;
            part.remove_prefix(1);
        }
        const size_t bracket = part.find('[');
        // With no bracket the count is npos and the whole part is the name. An empty address, a
        // doubled or trailing dot, a lone "@" and "[2]" all end up with an empty name and are
        // refused.
        s.name = std::string(part.substr(0, bracket));
        if (s.name.empty()) throw ScriptError("address '" + std::string(address) + "' has an empty part");
        // For "Newbee[3][1]" at starts at 6, close is 8 and "3" is stored; at moves to 9, another
        // '[', then to 12, the end.
        for (size_t at = bracket; at != std::string_view::npos;) {
            const size_t close = part.find(']', at);
            if (close == std::string_view::npos)
                throw ScriptError("unclosed '[' in '" + std::string(address) + "'");
            s.indices.push_back(ParseIndex(part.substr(at + 1, close - at - 1), address));
            at = close + 1;
            // Must come before the next test, which would otherwise read past the end of the part.
            if (at == part.size()) break;
            if (part[at] != '[')
                throw ScriptError("unexpected text after ']' in '" + std::string(address) + "'");
        }
        parts.push_back(std::move(s));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

bool IsReference(const std::string& kind) {
    return kind == "object" || kind.rfind("component:", 0) == 0;
}

// A field value being walked: its codec, where it lives, and the address so far.
struct Cursor {
    const Codec* codec;
    void* field;
    std::string where;
};

// Each index goes one list level deeper: the cursor moves to the element and its address text
// grows by "[i]", so an error names the exact level that failed. The cursor changes in place, also
// for the caller.
void ApplyIndices(Cursor& c, const std::vector<size_t>& indices) {
    for (size_t i : indices) {
        const Codec* element = c.codec->Element();
        if (!element) throw ScriptError(c.where + " is not a list");
        void* at = c.codec->At(c.field, i);
        if (!at)
            throw ScriptError(c.where + "[" + std::to_string(i) + "] is out of range (the list holds " +
                              std::to_string(c.codec->Size(c.field)) + ")");
        c = Cursor{element, at, c.where + "[" + std::to_string(i) + "]"};
    }
}

// Kinds outside the list below get no write, so whole vectors, lists and references are read only;
// a vector is changed through its axes.
Place FieldPlace(const Cursor& c) {
    Place p;
    p.kind = c.codec->Kind();
    p.textual = p.kind == "string" || p.kind == "color";
    const Codec* codec = c.codec;
    void* field = c.field;
    // Captures the two pointers by value, because the cursor is gone by the time the closure runs.
    p.read = [codec, field] { return codec->Get(field); };
    if (IsReference(p.kind)) p.object = codec->Target(field);
    if (p.kind == "int" || p.kind == "float" || p.kind == "bool" || p.kind == "string" || p.kind == "color")
        p.write = [codec, field](const Value& v) { return codec->Set(field, v); };
    return p;
}

// Any axis other than x, or z where V has one, falls to y, so the caller has to check the name
// first, as Walk does.
template <class V>
Place AxisPlace(V* v, std::string_view axis) {
    float* f = axis == "x" ? &v->x : &v->y;
    if constexpr (requires { v->z; })
        if (axis == "z") f = &v->z;
    Place p;
    p.kind = "float";
    p.read = [f] { return Value(static_cast<double>(*f)); };
    p.write = [f](const Value& value) {
        // Returning false leaves the axis untouched and lets Set report that the value does not
        // fit.
        if (!IsNumber(value)) return false;
        *f = static_cast<float>(AsNumber(value));
        return true;
    };
    return p;
}

// Called where the path must end: "x[0]" and "x.y" after such a part are both errors.
void ExpectLast(const std::vector<Segment>& parts, size_t i, const std::string& what) {
    if (!parts[i].indices.empty()) throw ScriptError(what + " is not a list");
    if (i + 1 != parts.size()) throw ScriptError(what + " has no part '" + parts[i + 1].name + "'");
}

Place Property(GameObject& o, const std::vector<Segment>& parts, size_t i) {
    const std::string& name = parts[i].name;
    if (name == "anim") {
        // The length test guards the reads of parts[i + 1] below.
        if (!parts[i].indices.empty() || i + 1 >= parts.size())
            throw ScriptError("anim needs the name of a flag: anim.NAME");
        ExpectLast(parts, i + 1, "anim." + parts[i + 1].name);
        return ObjectProperty(o, name, parts[i + 1].name);
    }
    ExpectLast(parts, i, "property '" + name + "'");
    return ObjectProperty(o, name, {});
}

Component* ReferredComponent(const Cursor& c) {
    // Every reference field is a Handle, whose only base is AnyHandle.
    Tracked* t = static_cast<const AnyHandle*>(c.field)->GetAny();
    // Null when the handle is empty or its target is not a Component; Walk then reports that the
    // name was not found.
    return dynamic_cast<Component*>(t);
}

// parts[i] is the next part to follow and c is the value reached so far. Each recursion uses up
// one part, so a chain of references ends with the address.
Place Walk(const Cursor& c, const std::vector<Segment>& parts, size_t i) {
    if (i == parts.size()) return FieldPlace(c);
    const Segment& s = parts[i];
    const std::string kind = c.codec->Kind();
    // A part with '@' is not taken as an axis and goes on to the error for fields that are no
    // reference.
    if (!s.property && ((kind == "vec3" && (s.name == "x" || s.name == "y" || s.name == "z")) ||
                        (kind == "vec2" && (s.name == "x" || s.name == "y")))) {
        ExpectLast(parts, i, c.where + "." + s.name);
        if (kind == "vec3") return AxisPlace(static_cast<Vec3*>(c.field), s.name);
        return AxisPlace(static_cast<Vec2*>(c.field), s.name);
    }
    if (!IsReference(kind)) {
        std::string hint = c.codec->Element() ? " (name an element with [i])" : "";
        throw ScriptError(c.where + " is a " + kind + " field; it has no '" + s.name + "'" + hint);
    }
    GameObject* target = c.codec->Target(c.field);
    if (!target) throw ScriptError(c.where + " refers to no object");
    // Behind a reference the object's property names win over the component's fields, while
    // Resolve tries the fields first for the part right after the class.
    if (s.property || IsObjectProperty(s.name)) return Property(*target, parts, i);
    // A plain "object" reference names no component, so only properties can be reached through it.
    if (Component* referred = kind == "object" ? nullptr : ReferredComponent(c)) {
        if (const FieldInfo* f = referred->Type().FindField(s.name)) {
            Cursor next{f->codec, f->Address(referred), c.where + "." + s.name};
            ApplyIndices(next, s.indices);
            return Walk(next, parts, i + 1);
        }
    }
    throw ScriptError("'" + s.name + "' is neither a property of the object " + c.where +
                      " refers to nor a field");
}

// `App.NAME`: what the game has asked of the application around it, read only (the window
// follows these; a run without one only keeps them).
Place AppPlace(const World& world, const std::vector<Segment>& parts) {
    struct Row {
        std::string_view name;
        int (AppServices::*read)() const;
    };
    static constexpr Row kRows[] = {{"interfaceScale", &AppServices::InterfaceScale}};
    std::string names;
    for (const Row& row : kRows) {
        // Collected before the match is tested, so the list is complete whenever the loop runs out
        // and the error is thrown.
        names += (names.empty() ? "" : ", ") + std::string(row.name);
        if (parts.size() != 2 || parts[1].name != row.name || !parts[1].indices.empty()) continue;
        Place p;
        p.kind = "int";
        // Asks the application at each read, so the value is current. With write left empty, Set
        // refuses this place.
        p.read = [&app = world.app, read = row.read] { return Value(int64_t{(app.*read)()}); };
        return p;
    }
    throw ScriptError("App has no value '" + (parts.size() > 1 ? parts[1].name : std::string()) +
                      "' (it has: " + names + ")");
}

}  // namespace

bool IsBeingRemoved(const GameObject& o) {
    // Checks the whole parent chain, so a child counts as going even when only an ancestor was
    // marked.
    for (const GameObject* at = &o; at; at = at->Parent())
        if (at->DestroyPending()) return true;
    return false;
}

// "Bee13#0" gives the name Bee13 and index 0; without '#' the index stays empty, which Instance
// takes as "the only one". A returned type is not null.
ClassRef ParseClassRef(std::string_view text) {
    ClassRef r;
    const size_t hash = text.find('#');
    r.name = std::string(text.substr(0, hash));
    if (hash != std::string_view::npos) r.index = ParseIndex(text.substr(hash + 1), text);
    r.type = Types().Find(r.name);
    if (!r.type) throw ScriptError("no component type '" + r.name + "'");
    return r;
}

MemberRef ParseMemberRef(std::string_view text, std::string_view command, std::string_view form) {
    // Splits at the last dot; whether the member exists is left to the caller.
    const size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == text.size())
        throw ScriptError(std::string(command) + " needs " + std::string(form) + ", not '" +
                          std::string(text) + "'");
    return {ParseClassRef(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

std::vector<Component*> LiveInstances(const World& world, const TypeInfo& type) {
    std::vector<Component*> all = world.FindAll(type);
    // Keeps the order but closes the gaps, so numbers shift: with three instances and #0 on its
    // way out, the former #1 answers to #0.
    std::erase_if(all, [](Component* c) { return IsBeingRemoved(c->gameObject()); });
    return all;
}

// Uses the same filter as LiveInstances, so a count of N means that #0 to #N-1 resolve.
size_t CountLive(const World& world, const TypeInfo& type) {
    const std::vector<Component*> all = world.FindAll(type);
    return static_cast<size_t>(std::count_if(
        all.begin(), all.end(), [](const Component* c) { return !IsBeingRemoved(c->gameObject()); }));
}

Component& Instance(const World& world, const ClassRef& ref) {
    const std::vector<Component*> all = LiveInstances(world, *ref.type);
    if (ref.index) {
        if (*ref.index >= all.size())
            throw ScriptError(ref.name + "#" + std::to_string(*ref.index) + ": there are " +
                              std::to_string(all.size()) + " live " + ref.name);
        return *all[*ref.index];
    }
    if (all.empty()) throw ScriptError("no live " + ref.name);
    // Several candidates are an error rather than a silent choice of the first.
    if (all.size() > 1)
        throw ScriptError(std::to_string(all.size()) + " live " + ref.name + "; name one with " + ref.name +
                          "#i");
    return *all.front();
}

Place Resolve(World& world, std::string_view address) {
    const std::vector<Segment> parts = Split(address);
    // Tested before the type lookup, so a bare "App" always means the application.
    if (parts[0].name == "App" && parts[0].indices.empty()) return AppPlace(world, parts);
    if (!parts[0].indices.empty())
        throw ScriptError("'" + parts[0].name + "' is a component type, not a list");
    const ClassRef cls = ParseClassRef(parts[0].name);
    if (parts.size() == 1) {
        // The component itself reads as the path of its object.
        GameObject* o = &Instance(world, cls).gameObject();
        Place p;
        p.kind = "component";
        p.read = [o] { return Value(o->Path()); };
        p.object = o;
        return p;
    }
    const Segment& first = parts[1];
    if (const FieldInfo* f = first.property ? nullptr : cls.type->FindField(first.name)) {
        // A class-wide field named without "#i" needs no instance and gets a null owner. With "#i"
        // the instance is still looked up, so a bad index fails.
        Component* owner = f->classWide && !cls.index ? nullptr : &Instance(world, cls);
        Cursor c{f->codec, f->Address(owner), cls.name + "." + first.name};
        ApplyIndices(c, first.indices);
        // Parts 0 and 1, the class and its first field, are used up.
        return Walk(c, parts, 2);
    }
    if (first.property || IsObjectProperty(first.name))
        return Property(Instance(world, cls).gameObject(), parts, 1);
    throw ScriptError(cls.name + " has no field or property '" + first.name + "'");
}

}  // namespace hf
