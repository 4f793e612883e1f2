/*
 * Converts component fields between memory, JSON and the console's values. The codec_json
 * functions do the JSON work for the templates in the header, and the codec classes below them
 * handle vectors, colours and templates through an untyped pointer to the field. Loading checks
 * the JSON's type first and reports a mismatch through ctx.Fail; the lines after such a call rely
 * on it not returning. Objects and templates are written as a path or a name and looked up again
 * through the context on loading.
 */
#include "engine/scene/Codecs.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/scene/JsonReader.h"
#include "engine/scene/SceneFile.h"

namespace hf {

namespace codec_json {

bool LoadBool(const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    return j.get<bool>();
}

// The parser holds a number without a minus sign as unsigned and a negative one as signed, so each
// needs its own test. For a field with a maximum of 255, 256 fails against `max` and -1 fails in
// `fits`. Comparing unsigned values as uint64_t keeps those above the int64_t range from turning
// negative. A number spelled 1.0 is a float to the parser and is refused.
Whole LoadWhole(const nlohmann::json& j, const LoadContext& ctx, uint64_t max, bool (*fits)(int64_t)) {
    if (!j.is_number_integer()) ctx.Fail("expected a whole number");
    if (j.is_number_unsigned() ? j.get<uint64_t>() > max : !fits(j.get<int64_t>()))
        ctx.Fail("the number is out of range");
    Whole w;
    w.isUnsigned = j.is_number_unsigned();
    if (w.isUnsigned)
        w.u = j.get<uint64_t>();
    else
        w.s = j.get<int64_t>();
    return w;
}

// Whole numbers pass too, so 3 is valid for a float field. The range is left to the caller, which
// knows the field's type.
double LoadNumber(const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    return j.get<double>();
}

std::string LoadString(const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string");
    return j.get<std::string>();
}

void Dump(nlohmann::json& out, bool v) {
    out = v;
}
void Dump(nlohmann::json& out, int64_t v) {
    out = v;
}
// Kept apart from the signed overload so that values above the int64_t maximum are not written as
// negative.
void Dump(nlohmann::json& out, uint64_t v) {
    out = v;
}
void Dump(nlohmann::json& out, double v) {
    out = v;
}
void Dump(nlohmann::json& out, const std::string& v) {
    out = v;
}

// Null is a valid empty reference, but a path that finds nothing is an error, so a mistyped path
// does not pass for "none".
GameObject* LoadObject(const nlohmann::json& j, const LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) ctx.Fail("expected the path of an object");
    GameObject* o = ctx.findObject(j.get<std::string>());
    if (!o) ctx.Fail("no object at path '" + j.get<std::string>() + "'");
    return o;
}

void DumpObject(nlohmann::json& out, const GameObject* o) {
    out = o ? nlohmann::json(o->Path()) : nlohmann::json();
}

size_t LoadListSize(const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list");
    return j.size();
}

// The index is not checked: `i` must be below the size LoadListSize returned.
const nlohmann::json& ListElement(const nlohmann::json& j, size_t i) {
    return j[i];
}

// Needed before the first append, so that an empty vector is written as [] and not as null.
void DumpEmptyList(nlohmann::json& out) {
    out = nlohmann::json::array();
}

// The caller fills the new element through the reference, and must do so before the next append,
// which may move the elements.
nlohmann::json& DumpListAppend(nlohmann::json& out) {
    return out.emplace_back();
}

}  // namespace codec_json

// Writes as many floats as the list holds, so the caller must check the length against its array
// first. Elements before a bad one are already written by then, which is why the codecs below load
// into a local array and assign the field last.
void LoadFloats(const nlohmann::json& list, float* out, const LoadContext& ctx) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_number()) ctx.Fail("expected numbers in the list");
        if (!JsonToFloat(list[i], out[i])) ctx.Fail("the number " + list[i].dump() + " is out of range");
    }
}

Value Vec3Codec::Get(const void* f) const {
    const Vec3& v = *static_cast<const Vec3*>(f);
    char buf[96];
    // Rounded to six significant digits, for display; Dump writes the components themselves.
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
    return std::string(buf);
}

void Vec3Codec::Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) ctx.Fail("expected a position [x, y] or [x, y, z]");
    // The zeros supply a missing z: [1, 2] loads as (1, 2, 0), and Dump then writes all three
    // numbers.
    float p[3] = {0, 0, 0};
    LoadFloats(j, p, ctx);
    *static_cast<Vec3*>(f) = {p[0], p[1], p[2]};
}

void Vec3Codec::Dump(const void* f, nlohmann::json& out) const {
    const Vec3& v = *static_cast<const Vec3*>(f);
    out = nlohmann::json::array({v.x, v.y, v.z});
}

Value Vec2Codec::Get(const void* f) const {
    const Vec2& v = *static_cast<const Vec2*>(f);
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", v.x, v.y);
    return std::string(buf);
}

void Vec2Codec::Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const {
    if (!j.is_array() || j.size() != 2) ctx.Fail("expected a pair of numbers [x, y]");
    float p[2];
    LoadFloats(j, p, ctx);
    *static_cast<Vec2*>(f) = {p[0], p[1]};
}

void Vec2Codec::Dump(const void* f, nlohmann::json& out) const {
    const Vec2& v = *static_cast<const Vec2*>(f);
    out = nlohmann::json::array({v.x, v.y});
}

bool ColorCodec::Set(void* f, const Value& v) const {
    if (!std::holds_alternative<std::string>(v)) return false;
    bool ok = false;
    const Color c = ParseColor(std::get<std::string>(v), ok);
    // Text that does not parse leaves the field's colour as it was.
    if (ok) *static_cast<Color*>(f) = c;
    return ok;
}

void ColorCodec::Dump(const void* f, nlohmann::json& out) const {
    out = FormatColor(*static_cast<const Color*>(f));
}

void ColorCodec::Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const {
    bool ok = false;
    const Color c = ParseColor(j.is_string() ? j.get<std::string>() : "", ok);
    if (!ok) ctx.Fail("expected a colour like \"#FFCC00\"");
    *static_cast<Color*>(f) = c;
}

Value TemplateCodec::Get(const void* f) const {
    const TemplateRef& t = *static_cast<const TemplateRef*>(f);
    // An unset reference gives an empty Value, distinct from any name.
    return t ? Value(t->name) : Value();
}

void TemplateCodec::Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const {
    TemplateRef& t = *static_cast<TemplateRef*>(f);
    if (j.is_null()) {
        t.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected the name of a template");
    // The lookup result goes straight into the field, so after an unknown name the earlier
    // template is no longer held there.
    t = ctx.findTemplate(j.get<std::string>());
    if (!t) ctx.Fail("no template named '" + j.get<std::string>() + "'");
}

void TemplateCodec::Dump(const void* f, nlohmann::json& out) const {
    const TemplateRef& t = *static_cast<const TemplateRef*>(f);
    // Null for an unset reference is what Load turns back into an empty one.
    out = t ? nlohmann::json(t->name) : nlohmann::json();
}

}  // namespace hf
