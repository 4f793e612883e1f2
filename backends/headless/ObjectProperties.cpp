/*
 * Turns a property name of a game object into a Place: a kind together with functions that read
 * and, where allowed, write the value. ObjectProperty picks the property by name, and small
 * builders wrap the field or the getter and setter behind it. A component that is missing throws
 * while the Place is built; a value of the wrong type makes the write return false and changes
 * nothing. The functions keep references into the object and its components, so a Place must not
 * be used after these are gone.
 */
#include "backends/headless/ObjectProperties.h"

#include <array>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Controls.h"

namespace hf {
namespace {

// These names must match the chain of tests in ObjectProperty: a name only here passes
// IsObjectProperty and then throws there. The size has to change with the list, since spare
// entries would be empty names that match an empty string.
constexpr std::array<std::string_view, 20> kProperties = {
    "active",    "activeSelf", "x",     "y",        "z",        "scaleX",     "scaleY",
    "text",      "color",      "value", "minValue", "maxValue", "fillAmount", "volume",
    "isPlaying", "flipX",      "anim",  "tag",      "picture",  "tint"};

Place FloatPlace(std::function<float()> get, std::function<void(float)> set) {
    Place p;
    p.kind = "float";
    // Floats are widened for the console and narrowed again on writing, so a written 0.1 reads
    // back as about 0.1000000015.
    p.read = [get = std::move(get)] { return Value(static_cast<double>(get())); };
    if (set)
        p.write = [set = std::move(set)](const Value& v) {
            if (!IsNumber(v)) return false;
            set(static_cast<float>(AsNumber(v)));
            return true;
        };
    return p;
}

Place BoolPlace(std::function<bool()> get, std::function<void(bool)> set) {
    Place p;
    p.kind = "bool";
    p.read = [get = std::move(get)] { return Value(get()); };
    // An empty setter leaves write empty, which marks the property as read-only; "active" is built
    // this way.
    if (set)
        p.write = [set = std::move(set)](const Value& v) {
            // Only a true bool is taken; a number such as 1 is refused.
            if (!std::holds_alternative<bool>(v)) return false;
            set(std::get<bool>(v));
            return true;
        };
    return p;
}

// The component's own type name goes into the error, and callers get a reference that needs no
// null test.
template <class C>
C& Need(GameObject& o) {
    C* c = o.Get<C>();
    if (!c) throw ScriptError("object '" + o.Path() + "' has no " + C::StaticType().name);
    return *c;
}

// Reads and writes go straight through the pointer, so it must point at a colour that lives in the
// object or its component, not at a copy.
Place ColorOf(Color* color) {
    Place p;
    p.kind = "color";
    p.textual = true;
    p.read = [color] { return Value(FormatColor(*color)); };
    p.write = [color](const Value& v) {
        if (!std::holds_alternative<std::string>(v)) return false;
        bool ok = false;
        const Color c = ParseColor(std::get<std::string>(v), ok);
        // Assigned only after a successful parse: a text that is no colour leaves the old one in
        // place.
        if (ok) *color = c;
        return ok;
    };
    return p;
}

Place ColorPlace(GameObject& o) {
    Color* color = nullptr;
    // On an object that carries both, the Text's colour wins and the Image's is not reachable by
    // this name.
    if (Text* t = o.Get<Text>())
        color = &t->color;
    else if (Image* i = o.Get<Image>())
        color = &i->color;
    if (!color) throw ScriptError("object '" + o.Path() + "' has no Text or Image");
    return ColorOf(color);
}

// A text held by the object or by what it carries.
Place StringPlace(std::string& text) {
    // The functions hold the string by reference, so a write changes the object's own text and a
    // read sees changes made since.
    Place p;
    p.kind = "string";
    p.textual = true;
    p.read = [&text] { return Value(text); };
    p.write = [&text](const Value& v) {
        if (!std::holds_alternative<std::string>(v)) return false;
        text = std::get<std::string>(v);
        return true;
    };
    return p;
}

// An image's picture, or the object's own (a sprite in the world).
Place PicturePlace(GameObject& o) {
    Image* image = o.Get<Image>();
    // The choice is made once, when the Place is built: an object with an Image gives the Image's
    // picture, and its own is then not reachable by this name.
    return StringPlace(image ? image->picture : o.picture);
}

Place PositionPlace(GameObject& o, int axis) {
    auto get = [&o, axis] {
        const Vec3 w = o.WorldPosition();
        return axis == 0 ? w.x : axis == 1 ? w.y : w.z;
    };
    auto set = [&o, axis](float v) {
        // The whole position is read, one axis replaced and the result written back, so the other
        // two stay: with axis 1 and v = 5, (1, 2, 3) becomes (1, 5, 3). Both directions use world
        // coordinates.
        Vec3 w = o.WorldPosition();
        (axis == 0 ? w.x : axis == 1 ? w.y : w.z) = v;
        o.SetWorldPosition(w);
    };
    return FloatPlace(get, set);
}

// Reads take the field, but writes go through the slider's setters. Any name other than the first
// two means maxValue, so the caller must pass only these three.
Place SliderPlace(Slider& s, std::string_view name) {
    if (name == "value") return FloatPlace([&s] { return s.value; }, [&s](float v) { s.SetValue(v); });
    if (name == "minValue")
        return FloatPlace([&s] { return s.minValue; }, [&s](float v) { s.SetMinValue(v); });
    return FloatPlace([&s] { return s.maxValue; }, [&s](float v) { s.SetMaxValue(v); });
}

Place SoundPlace(AudioSource& a, std::string_view name) {
    if (name == "volume") return FloatPlace([&a] { return a.volume; }, [&a](float v) { a.SetVolume(v); });
    // Writing is an action here: true calls Play and false calls Stop, and the field itself is not
    // assigned.
    return BoolPlace([&a] { return a.isPlaying; }, [&a](bool on) { on ? a.Play() : a.Stop(); });
}

}  // namespace

bool IsObjectProperty(std::string_view name) {
    for (std::string_view p : kProperties)
        if (p == name) return true;
    return false;
}

Place ObjectProperty(GameObject& o, std::string_view name, std::string_view flag) {
    // Read-only, as it is the state within the hierarchy; a script changes activeSelf instead.
    if (name == "active") return BoolPlace([&o] { return o.ActiveInHierarchy(); }, nullptr);
    if (name == "activeSelf")
        return BoolPlace([&o] { return o.ActiveSelf(); }, [&o](bool on) { o.SetActive(on); });
    if (name == "x") return PositionPlace(o, 0);
    if (name == "y") return PositionPlace(o, 1);
    if (name == "z") return PositionPlace(o, 2);
    if (name == "scaleX") return FloatPlace([&o] { return o.scale.x; }, [&o](float v) { o.scale.x = v; });
    if (name == "scaleY") return FloatPlace([&o] { return o.scale.y; }, [&o](float v) { o.scale.y = v; });
    if (name == "flipX") return BoolPlace([&o] { return o.flipX; }, [&o](bool on) { o.flipX = on; });
    if (name == "text") return StringPlace(Need<Text>(o).text);
    if (name == "tag") return StringPlace(o.tag);
    if (name == "picture") return PicturePlace(o);
    if (name == "color") return ColorPlace(o);
    if (name == "tint") return ColorOf(&o.tint);
    if (name == "value" || name == "minValue" || name == "maxValue")
        return SliderPlace(Need<Slider>(o), name);
    if (name == "fillAmount") {
        Image& i = Need<Image>(o);
        return FloatPlace([&i] { return i.fillAmount; }, [&i](float v) { i.fillAmount = v; });
    }
    if (name == "volume" || name == "isPlaying") return SoundPlace(Need<AudioSource>(o), name);
    if (name == "anim") {
        // A copy, because flag is only a view and the functions below outlive this call; each
        // keeps its own string. The flag matters to no other property.
        const std::string f(flag);
        return BoolPlace([&o, f] { return o.anim.Get(f); }, [&o, f](bool on) { o.anim.Set(f, on); });
    }
    throw ScriptError("no property '" + std::string(name) + "'");
}

}  // namespace hf
