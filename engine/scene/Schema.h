#pragma once
// The schema of component types: fields by name with their type, operations without
// arguments by name (and, for the console, operations that take numbers), and class-wide
// events. It is the one place a name is spelled: the scene loader fills fields through it,
// timers and buttons call operations through it, and the console reads and writes fields
// through it.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/TemplateRef.h"
#include "engine/scene/Value.h"

namespace hf {

class Component;
class GameObject;
class World;

// A scene or template that does not load: names the file, the object path and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a field needs while it is filled from a file: where it is, and how names resolve.
struct LoadContext {
    std::string file;
    std::string objectPath;
    // The object being filled, when objectPath is empty: its path is only worked out for a
    // message, as filling a copy of a template is done for every bee.
    const GameObject* object = nullptr;
    std::string field;
    std::function<GameObject*(std::string_view path)> findObject;
    std::function<TemplateRef(std::string_view name)> findTemplate;
    [[noreturn]] void Fail(const std::string& what) const;
};

// How one C++ field type is read, written, loaded and dumped.
class Codec {
public:
    virtual ~Codec() = default;
    virtual std::string Kind() const = 0;  // "int", "float", "object", "list<object>", ...
    virtual Value Get(const void* field) const = 0;
    // Writes a console value; false when the value does not fit the field's type.
    virtual bool Set(void* field, const Value& v) const = 0;
    virtual void Load(void* field, const nlohmann::json& j, const LoadContext& ctx) const = 0;
    virtual void Dump(const void* field, nlohmann::json& out) const = 0;
    // Gives `to` the value of `from`, where loading the same JSON again would give the same
    // value whatever the object (numbers, texts, templates): then a copy of a template loads
    // the field once and copies it after. False, copying nothing, for references to objects,
    // which every copy resolves among its own parts.
    virtual bool CopyLoaded(void* /*to*/, const void* /*from*/) const { return false; }
    // Fields that refer to a scene object or a component: the object they point at.
    virtual GameObject* Target(const void*) const { return nullptr; }
    // Lists.
    virtual const Codec* Element() const { return nullptr; }
    virtual size_t Size(const void*) const { return 0; }
    virtual void* At(void*, size_t) const { return nullptr; }
};

struct FieldInfo {
    std::string name;
    const Codec* codec = nullptr;
    bool classWide = false;
    std::function<void*(Component*)> address;  // instance fields
    void* staticAddress = nullptr;             // class-wide fields
    int savedOrder = 0;                        // from 1: the field is saved, at this place of the saved keys
    void* Address(Component* c) const { return classWide ? staticAddress : address(c); }
};

// One argument an operation takes: integer parameters take whole numbers within their range;
// text parameters (an identifier) take text.
struct OpParam {
    bool whole = false;
    double min = 0, max = 0;
    bool text = false;
};
// An argument as the caller passes it: a number, or the text of a text parameter.
using OpArg = std::variant<double, std::string>;

struct OpInfo {
    std::string name;
    bool classWide = false;
    std::function<void(Component*)> call;  // class-wide operations ignore the argument
};

// An operation that takes arguments (numbers, or text). They are kept apart from the others,
// in TypeInfo::numberOps, so that buttons and timers, which pass none, never find them.
struct NumberOpInfo {
    std::string name;
    bool classWide = false;
    std::vector<OpParam> params;
    // The caller has checked the arguments against `params`: a number for a number, text for text.
    std::function<void(Component*, const std::vector<OpArg>&)> call;
};

struct EventInfo {
    std::string name;
    Event* event = nullptr;
};

class TypeInfo {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;  // empty for types a file cannot name
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<EventInfo> events;
    std::vector<NumberOpInfo> numberOps;  // operations that take numbers, for the console
    // The class has a per-frame step of its own (overrides Component::Update); the frame
    // visits only components of such classes.
    bool steps = true;

    const FieldInfo* FindField(std::string_view n) const;
    const OpInfo* FindOp(std::string_view n) const;
    Event* FindEvent(std::string_view n) const;
    const NumberOpInfo* FindNumberOp(std::string_view n) const {
        for (const NumberOpInfo& o : numberOps)
            if (o.name == n) return &o;
        return nullptr;
    }
    // Puts class-wide fields back to the values they had when the type was described, and
    // empties its events: a fresh run of the application, for tests.
    void ResetClassWide() const;

    std::vector<std::function<void()>> resetters;
};

template <class M>
const Codec& CodecFor();

// A parameter type an operation called with numbers may have: a float, or an integer whose
// whole range a double holds exactly.
template <class A>
concept NumberParam = std::is_floating_point_v<A> ||
    (std::is_integral_v<A> && !std::is_same_v<A, bool> && sizeof(A) <= 4);

template <class A>
concept TextParam = std::is_same_v<std::remove_cvref_t<A>, std::string>;
// What an operation called from the console may take.
template <class A>
concept OpParamType = NumberParam<A> || TextParam<A>;

template <OpParamType A>
OpParam ParamOf() {
    if constexpr (TextParam<A>) {
        return {false, 0, 0, true};
    } else {
        return {std::is_integral_v<A>, static_cast<double>(std::numeric_limits<A>::lowest()),
                static_cast<double>(std::numeric_limits<A>::max())};
    }
}

template <OpParamType A>
decltype(auto) ArgAs(const OpArg& arg) {
    if constexpr (TextParam<A>)
        return std::get<std::string>(arg);
    else
        return static_cast<A>(std::get<double>(arg));
}

// An operation that takes arguments; `fn(Component*, A...)` runs it.
template <OpParamType... A, class Fn>
NumberOpInfo NumberOp(std::string name, bool classWide, Fn fn) {
    NumberOpInfo o;
    o.name = std::move(name);
    o.classWide = classWide;
    o.params = {ParamOf<A>()...};
    o.call = [fn](Component* c, const std::vector<OpArg>& args) {
        [&]<size_t... I>(std::index_sequence<I...>) {
            fn(c, ArgAs<A>(args.at(I))...);
        }
        (std::index_sequence_for<A...>{});
    };
    return o;
}

// Describes a component type field by field. A component's Describe names its members through
// the macros at the end of this file, which spell each name once; the methods that take a name
// are for names that come from a table (a family's rows, numbered elements).
template <class T>
class TypeBuilder {
public:
    using Described = T;

    explicit TypeBuilder(std::string name) {
        info_.name = std::move(name);
        info_.create = [] { return std::make_unique<T>(); };
        info_.steps = !std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
    }
    template <class M, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.codec = &CodecFor<M>();
        f.address = [member](Component* c) -> void* { return &(static_cast<T*>(c)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field of a member struct: `outer` of the component, `inner` of that member.
    template <class M, class C, class O, class I>
    requires(std::is_base_of_v<C, T>&& std::is_base_of_v<I, O>) TypeBuilder& Field(std::string name,
                                                                                   O C::*outer, M I::*inner) {
        FieldInfo f;
        f.name = std::move(name);
        f.codec = &CodecFor<M>();
        f.address = [outer, inner](Component* c) -> void* { return &(static_cast<T*>(c)->*outer.*inner); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class M>
    TypeBuilder& Static(std::string name, M* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.codec = &CodecFor<M>();
        f.classWide = true;
        f.staticAddress = variable;
        info_.fields.push_back(std::move(f));
        info_.resetters.push_back([variable, initial = *variable] { *variable = initial; });
        return *this;
    }
    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Op(std::string name, void (C::*fn)()) {
        info_.ops.push_back(
            OpInfo{std::move(name), false, [fn](Component* c) { (static_cast<T*>(c)->*fn)(); }});
        return *this;
    }
    TypeBuilder& StaticOp(std::string name, void (*fn)()) {
        info_.ops.push_back(OpInfo{std::move(name), true, [fn](Component*) { fn(); }});
        return *this;
    }
    // Operations that take numbers (or text): reached by the console's `call Class.Operation N ...`.
    template <class C, OpParamType... A>
    requires(std::is_base_of_v<C, T> && sizeof...(A) > 0) TypeBuilder& Op(std::string name,
                                                                          void (C::*fn)(A...)) {
        info_.numberOps.push_back(NumberOp<A...>(
            std::move(name), false, [fn](Component* c, A... a) { (static_cast<T*>(c)->*fn)(a...); }));
        return *this;
    }
    template <OpParamType... A>
    requires(sizeof...(A) > 0) TypeBuilder& StaticOp(std::string name, void (*fn)(A...)) {
        info_.numberOps.push_back(
            NumberOp<A...>(std::move(name), true, [fn](Component*, A... a) { fn(a...); }));
        return *this;
    }
    TypeBuilder& StaticEvent(std::string name, Event* e) {
        info_.events.push_back(EventInfo{std::move(name), e});
        info_.resetters.push_back([e] { e->Clear(); });
        return *this;
    }
    // A field reached through a callable `M& (T&)`: elements of an array member, whose
    // numbered names come from a table rather than from a member pointer.
    template <class M, class F>
    TypeBuilder& FieldAt(std::string name, F address) {
        FieldInfo f;
        f.name = std::move(name);
        f.codec = &CodecFor<M>();
        f.address = [address](Component* c) -> void* { return &address(*static_cast<T*>(c)); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // An operation from a callable `void (T&)`: handlers generated from a table.
    template <class F>
    TypeBuilder& OpFrom(std::string name, F fn) {
        info_.ops.push_back(OpInfo{std::move(name), false, [fn](Component* c) { fn(*static_cast<T*>(c)); }});
        return *this;
    }
    // Marks the field added last as saved, at place `order` (from 1) of the saved keys.
    TypeBuilder& Saved(int order) {
        info_.fields.back().savedOrder = order;
        return *this;
    }
    // A type of class-wide members only: the console reaches it, but no file can make one.
    TypeBuilder& ClassWideOnly() {
        info_.create = nullptr;
        return *this;
    }
    // The type as described so far: the builders of a component's parts add to it.
    TypeInfo& Building() { return info_; }
    TypeInfo Build() { return std::move(info_); }

private:
    TypeInfo info_;
};

// Every component type that a file or the console can name.
class TypeRegistry {
public:
    void Add(const TypeInfo& t);
    const TypeInfo* Find(std::string_view name) const;
    const std::map<std::string, const TypeInfo*, std::less<>>& All() const { return types_; }
    void ResetClassWide() const;

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

TypeRegistry& Types();

// The class a builder describes, for the macros below.
template <class Builder>
using DescribedBy = typename std::remove_cvref_t<Builder>::Described;

}  // namespace hf

// Declares the schema hooks of a component class: Describe adds the class's fields and
// operations to a builder, each named once by the macros below, and StaticType() is the schema
// built from it once, named after the class. HF_DESCRIBE in the class's source defines both:
//
//     HF_DESCRIBE(HoneyComb, b) {
//         HF_FIELD(b, animator);
//         HF_OP(b, DelHoney);
//     }
#define HF_COMPONENT(Class)                                  \
public:                                                      \
    static const ::hf::TypeInfo& StaticType();               \
    static void Describe(::hf::TypeBuilder<Class>& builder); \
    const ::hf::TypeInfo& Type() const override {            \
        return Class::StaticType();                          \
    }                                                        \
                                                             \
private:

// StaticType() of a class from its Describe, built once.
#define HF_DEFINE_STATIC_TYPE(Class)                  \
    const ::hf::TypeInfo& Class::StaticType() {       \
        static const ::hf::TypeInfo t = [] {          \
            ::hf::TypeBuilder<Class> builder(#Class); \
            Describe(builder);                        \
            return builder.Build();                   \
        }();                                          \
        return t;                                     \
    }

// Defines StaticType() and opens the definition of Describe, whose builder is `b`.
// NOLINTBEGIN(bugprone-macro-parentheses): `b` is the name the parameter is declared as
#define HF_DESCRIBE(Class, b)    \
    HF_DEFINE_STATIC_TYPE(Class) \
    void Class::Describe([[maybe_unused]] ::hf::TypeBuilder<Class>& b)
// NOLINTEND(bugprone-macro-parentheses)

// A member of the described class, named in the schema as it is spelled in C++: a field, a
// class-wide field, an operation (with or without numbers), a class-wide operation, a
// class-wide event.
#define HF_FIELD(b, member) (b).Field(#member, &::hf::DescribedBy<decltype(b)>::member)
#define HF_STATIC(b, member) (b).Static(#member, &::hf::DescribedBy<decltype(b)>::member)
#define HF_OP(b, member) (b).Op(#member, &::hf::DescribedBy<decltype(b)>::member)
#define HF_STATIC_OP(b, member) (b).StaticOp(#member, &::hf::DescribedBy<decltype(b)>::member)
#define HF_EVENT(b, member) (b).StaticEvent(#member, &::hf::DescribedBy<decltype(b)>::member)
// A field of a member struct, named by the path to it: HF_FIELD_IN(b, latestGameData, Url) is
// "latestGameData.Url".
#define HF_FIELD_IN(b, member, inner)                                      \
    (b).Field(#member "." #inner, &::hf::DescribedBy<decltype(b)>::member, \
              &decltype(::hf::DescribedBy<decltype(b)>::member)::inner)
// An operation whose name belongs to a member the console cannot call as it stands (a routine,
// or a member that takes a bool): the schema's name, then the member that runs it.
#define HF_OP_AS(b, name, member) (b).Op(#name, &::hf::DescribedBy<decltype(b)>::member)
