#pragma once
// How each field type of a component is loaded from a file, read and written by the console,
// and dumped. Include this where a component describes its schema.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/scene/ColorText.h"
#include "engine/scene/Schema.h"

namespace hf {

// The JSON side of the codecs below, out of line so that a component's schema needs no more of
// the JSON library than its declarations. Each loader fails through ctx with the field's message.
namespace codec_json {
bool LoadBool(const nlohmann::json& j, const LoadContext& ctx);
// A whole number no greater than `max` that `fits` accepts (a signed value) as the field's type.
struct Whole {
    bool isUnsigned = false;  // as the file spelled it: held in `u`, else in `s`
    uint64_t u = 0;
    int64_t s = 0;
};
Whole LoadWhole(const nlohmann::json& j, const LoadContext& ctx, uint64_t max, bool (*fits)(int64_t));
double LoadNumber(const nlohmann::json& j, const LoadContext& ctx);
std::string LoadString(const nlohmann::json& j, const LoadContext& ctx);
void Dump(nlohmann::json& out, bool v);
void Dump(nlohmann::json& out, int64_t v);
void Dump(nlohmann::json& out, uint64_t v);
void Dump(nlohmann::json& out, double v);
void Dump(nlohmann::json& out, const std::string& v);
// A reference: null for none, else the object at the path (it fails when there is none).
GameObject* LoadObject(const nlohmann::json& j, const LoadContext& ctx);
void DumpObject(nlohmann::json& out, const GameObject* o);
// A list: its length (it fails when `j` is no list), its elements, and a new last element.
size_t LoadListSize(const nlohmann::json& j, const LoadContext& ctx);
const nlohmann::json& ListElement(const nlohmann::json& j, size_t i);
void DumpEmptyList(nlohmann::json& out);
nlohmann::json& DumpListAppend(nlohmann::json& out);
}  // namespace codec_json

// Whether a loaded value of this type depends on the JSON alone (not on the objects a
// reference finds), and its copy.
template <class M>
inline constexpr bool LoadsAlone =
    std::is_arithmetic_v<M> || std::is_same_v<M, std::string> || std::is_same_v<M, Vec2> ||
    std::is_same_v<M, Vec3> || std::is_same_v<M, Color> || std::is_same_v<M, TemplateRef>;
template <class E>
inline constexpr bool LoadsAlone<std::vector<E>> = LoadsAlone<E>;

template <class M>
bool CopyValue(void* to, const void* from) {
    *static_cast<M*>(to) = *static_cast<const M*>(from);
    return true;
}

template <class M>
class ScalarCodec : public Codec {
public:
    std::string Kind() const override {
        if constexpr (std::is_same_v<M, bool>)
            return "bool";
        else if constexpr (std::is_integral_v<M>)
            return "int";
        else if constexpr (std::is_floating_point_v<M>)
            return "float";
        else
            return "string";
    }
    Value Get(const void* f) const override {
        const M& m = *static_cast<const M*>(f);
        // Each branch of the `if constexpr` makes a Value of another alternative.
        if constexpr (std::is_same_v<M, bool>)
            return m;  // NOLINT(bugprone-branch-clone)
        else if constexpr (std::is_integral_v<M>)
            return static_cast<int64_t>(m);
        else if constexpr (std::is_floating_point_v<M>)
            return static_cast<double>(m);
        else
            return m;
    }
    bool Set(void* f, const Value& v) const override {
        M& m = *static_cast<M*>(f);
        if constexpr (std::is_same_v<M, bool>) {
            if (!std::holds_alternative<bool>(v)) return false;
            m = std::get<bool>(v);
        } else if constexpr (std::is_integral_v<M>) {
            if (!std::holds_alternative<int64_t>(v) || !Fits(std::get<int64_t>(v))) return false;
            m = static_cast<M>(std::get<int64_t>(v));
        } else if constexpr (std::is_floating_point_v<M>) {
            if (!IsNumber(v) || !FitsFloat<M>(AsNumber(v))) return false;
            m = static_cast<M>(AsNumber(v));
        } else {
            if (!std::holds_alternative<std::string>(v)) return false;
            m = std::get<std::string>(v);
        }
        return true;
    }
    void Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const override {
        M& m = *static_cast<M*>(f);
        if constexpr (std::is_same_v<M, bool>) {
            m = codec_json::LoadBool(j, ctx);
        } else if constexpr (std::is_integral_v<M>) {
            constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<M>::max());
            const codec_json::Whole w = codec_json::LoadWhole(j, ctx, kMax, &Fits);
            m = w.isUnsigned ? static_cast<M>(w.u) : static_cast<M>(w.s);
        } else if constexpr (std::is_floating_point_v<M>) {
            const double d = codec_json::LoadNumber(j, ctx);
            if (!FitsFloat<M>(d)) ctx.Fail("the number is out of range");
            m = static_cast<M>(d);
        } else {
            m = codec_json::LoadString(j, ctx);
        }
    }
    bool CopyLoaded(void* to, const void* from) const override { return CopyValue<M>(to, from); }
    void Dump(const void* f, nlohmann::json& out) const override {
        const M& m = *static_cast<const M*>(f);
        // Each branch of the `if constexpr` calls the Dump of another type.
        if constexpr (std::is_same_v<M, bool>)
            codec_json::Dump(out, m);  // NOLINT(bugprone-branch-clone)
        else if constexpr (std::is_integral_v<M> && std::is_signed_v<M>)
            codec_json::Dump(out, static_cast<int64_t>(m));
        else if constexpr (std::is_integral_v<M>)
            codec_json::Dump(out, static_cast<uint64_t>(m));
        else if constexpr (std::is_floating_point_v<M>)
            codec_json::Dump(out, static_cast<double>(m));
        else
            codec_json::Dump(out, m);
    }

private:
    // Whether a whole number fits the field's type.
    static bool Fits(int64_t v) {
        // For unsigned types the sign is tested before the cast to uint64_t, which would turn -1
        // into 18446744073709551615 and let it pass for a uint64_t field.
        if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
            if constexpr (std::is_signed_v<M>)
                return v >= static_cast<int64_t>(std::numeric_limits<M>::min()) &&
                       v <= static_cast<int64_t>(std::numeric_limits<M>::max());
            else
                return v >= 0 && static_cast<uint64_t>(v) <= uint64_t{std::numeric_limits<M>::max()};
        }
        return true;
    }
};

// Fills out[0], out[1], ... from a JSON list of numbers, each of which must fit a float.
void LoadFloats(const nlohmann::json& list, float* out, const LoadContext& ctx);

class Vec3Codec : public Codec {
public:
    std::string Kind() const override { return "vec3"; }
    Value Get(const void* f) const override;
    bool Set(void*, const Value&) const override { return false; }
    void Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const override;
    bool CopyLoaded(void* to, const void* from) const override { return CopyValue<Vec3>(to, from); }
    void Dump(const void* f, nlohmann::json& out) const override;
};

class Vec2Codec : public Codec {
public:
    std::string Kind() const override { return "vec2"; }
    Value Get(const void* f) const override;
    bool Set(void*, const Value&) const override { return false; }
    void Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const override;
    bool CopyLoaded(void* to, const void* from) const override { return CopyValue<Vec2>(to, from); }
    void Dump(const void* f, nlohmann::json& out) const override;
};

class ColorCodec : public Codec {
public:
    std::string Kind() const override { return "color"; }
    Value Get(const void* f) const override { return FormatColor(*static_cast<const Color*>(f)); }
    bool Set(void* f, const Value& v) const override;
    void Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const override;
    bool CopyLoaded(void* to, const void* from) const override { return CopyValue<Color>(to, from); }
    void Dump(const void* f, nlohmann::json& out) const override;
};

class TemplateCodec : public Codec {
public:
    std::string Kind() const override { return "template"; }
    Value Get(const void* f) const override;
    bool Set(void*, const Value&) const override { return false; }
    void Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const override;
    bool CopyLoaded(void* to, const void* from) const override { return CopyValue<TemplateRef>(to, from); }
    void Dump(const void* f, nlohmann::json& out) const override;
};

// A reference to a scene object (T = GameObject) or to a component of type T on one.
template <class T>
class RefCodec : public Codec {
public:
    std::string Kind() const override {
        if constexpr (std::is_same_v<T, GameObject>)
            return "object";
        else
            return "component:" + T::StaticType().name;
    }
    static GameObject* ObjectOf(const Handle<T>& h) {
        if constexpr (std::is_same_v<T, GameObject>)
            return h.Get();
        else
            return h ? &h->gameObject() : nullptr;
    }
    GameObject* Target(const void* f) const override { return ObjectOf(*static_cast<const Handle<T>*>(f)); }
    Value Get(const void* f) const override {
        GameObject* o = Target(f);
        return o ? Value(o->Path()) : Value();
    }
    bool Set(void*, const Value&) const override { return false; }
    void Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const override {
        Handle<T>& h = *static_cast<Handle<T>*>(f);
        GameObject* o = codec_json::LoadObject(j, ctx);
        if (!o) {
            h = Handle<T>();
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            h = Handle<T>(o);
        } else {
            T* c = o->template Get<T>();
            if (!c) ctx.Fail("object '" + o->Path() + "' has no " + T::StaticType().name);
            h = Handle<T>(c);
        }
    }
    void Dump(const void* f, nlohmann::json& out) const override { codec_json::DumpObject(out, Target(f)); }
};

template <class E>
class ListCodec : public Codec {
public:
    explicit ListCodec(const Codec& element) : element_(element) {}
    std::string Kind() const override { return "list<" + element_.Kind() + ">"; }
    Value Get(const void* f) const override { return static_cast<int64_t>(Size(f)); }
    bool Set(void*, const Value&) const override { return false; }
    void Load(void* f, const nlohmann::json& j, const LoadContext& ctx) const override {
        auto& v = *static_cast<std::vector<E>*>(f);
        const size_t n = codec_json::LoadListSize(j, ctx);
        v.assign(n, E{});
        LoadContext inner = ctx;
        for (size_t i = 0; i < n; ++i) {
            inner.field = ctx.field + "[" + std::to_string(i) + "]";
            element_.Load(&v[i], codec_json::ListElement(j, i), inner);
        }
    }
    // A list copies as its elements do: a list of references is resolved by every copy.
    bool CopyLoaded(void* to, const void* from) const override {
        if constexpr (LoadsAlone<E>) {
            return CopyValue<std::vector<E>>(to, from);
        } else {
            return false;
        }
    }
    void Dump(const void* f, nlohmann::json& out) const override {
        const auto& v = *static_cast<const std::vector<E>*>(f);
        codec_json::DumpEmptyList(out);
        for (const E& e : v) element_.Dump(&e, codec_json::DumpListAppend(out));
    }
    const Codec* Element() const override { return &element_; }
    size_t Size(const void* f) const override { return static_cast<const std::vector<E>*>(f)->size(); }
    void* At(void* f, size_t i) const override {
        auto& v = *static_cast<std::vector<E>*>(f);
        return i < v.size() ? &v[i] : nullptr;
    }

private:
    // Not owned: the element's codec must outlive this one, as the static objects from CodecTraits
    // do.
    const Codec& element_;
};

// Has no definition, so a field type without a specialization below fails to compile.
template <class M>
struct CodecTraits;

// Like the specializations that follow, this keeps its codec in a function-local static: it is
// built on first use, and the reference stays good until the program exits.
template <class M>
requires(std::is_arithmetic_v<M> || std::is_same_v<M, std::string>) struct CodecTraits<M> {
    static const Codec& Get() {
        static const ScalarCodec<M> c;
        return c;
    }
};
template <>
struct CodecTraits<Vec3> {
    static const Codec& Get() {
        static const Vec3Codec c;
        return c;
    }
};
template <>
struct CodecTraits<Vec2> {
    static const Codec& Get() {
        static const Vec2Codec c;
        return c;
    }
};
template <>
struct CodecTraits<Color> {
    static const Codec& Get() {
        static const ColorCodec c;
        return c;
    }
};
template <>
struct CodecTraits<TemplateRef> {
    static const Codec& Get() {
        static const TemplateCodec c;
        return c;
    }
};
template <class T>
struct CodecTraits<Handle<T>> {
    static const Codec& Get() {
        static const RefCodec<T> c;
        return c;
    }
};
template <class E>
struct CodecTraits<std::vector<E>> {
    static const Codec& Get() {
        // The element's codec is fetched first, so it is complete before the list's codec is built
        // and is destroyed after it. Nesting recurses: a vector of vectors of int asks for the
        // codec of a vector of int, which asks for that of int.
        static const ListCodec<E> c(CodecTraits<E>::Get());
        return c;
    }
};

template <class M>
const Codec& CodecFor() {
    return CodecTraits<M>::Get();
}

}  // namespace hf
