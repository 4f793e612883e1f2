#pragma once
// Families of near-identical component classes: one class per kind or level (bees, products,
// sounds, milestones, staff, tap targets), each a C++ type of its own with its own name in the
// schema and its own class-wide members, all sharing one behaviour over a row of constants.
//
// A family is written once, as a list macro whose entries are the classes with their rows:
//
//     #define HF_BEE_KINDS(X)
//         X(Bee,  ...row...)
//         X(Bee2, ...row...)
//
// From that one list come the classes themselves (each declared with its row as `kRow`, whose
// first column is the class's name, spelled by the preprocessor from the class), their schema
// definitions (HF_FAMILY_DEFINE_TYPES in the family's source), and the family as a type
// (HF_FAMILY_OF) that registers every member and finds a member's class and row by index.
//
// The family's class template over the member (BeeClass<Self>, ProductClass<Self>) holds what
// each member has of its own, such as a class-wide event, and its static Describe(b) adds the
// member's fields and operations as any component's Describe does (engine/scene/Schema.h),
// the names that differ from member to member taken from Self::kRow. Members with nothing
// else of their own are declared with HF_FAMILY_CLASS; a family whose members have C++ names
// of their own (the sounds' sources and operations) writes its own class macro around
// HF_FAMILY_MEMBER_TYPE.
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Schema.h"

namespace hf {

template <class... Members>
class Family {
    static_assert(sizeof...(Members) > 0, "a family has at least one member");
    using First = std::tuple_element_t<0, std::tuple<Members...>>;

public:
    using Row = std::remove_cv_t<decltype(First::kRow)>;
    static constexpr size_t kSize = sizeof...(Members);

    // Members' rows in list order.
    static constexpr const Row& RowAt(size_t index) { return *kRows.at(index); }
    static const TypeInfo& TypeAt(size_t index) { return kTypes.at(index)(); }

    // The index of a level counted from 1: levels outside 1..kSize fall back to the first member.
    static constexpr size_t IndexOfLevel(int32_t level) {
        return level >= 1 && level <= static_cast<int32_t>(kSize) ? static_cast<size_t>(level - 1) : 0;
    }

    // The component of member `index` on `object`, as the family's common base `Base`.
    template <class Base>
    static Base* ComponentOf(GameObject& object, size_t index) {
        static_assert((std::is_base_of_v<Base, Members> && ...), "every member derives from Base");
        return static_cast<Base*>(object.Get(TypeAt(index)));
    }

    static void Register(TypeRegistry& registry) { (registry.Add(Members::StaticType()), ...); }

private:
    static_assert((std::is_same_v<Row, std::remove_cv_t<decltype(Members::kRow)>> && ...),
                  "every member carries a row of the same kind");
    static constexpr std::array<const Row*, kSize> kRows{&Members::kRow...};
    static constexpr std::array<const TypeInfo& (*)(), kSize> kTypes{&Members::StaticType...};
};

namespace family_detail {
template <class Void, class... Members>
struct Of {
    using Type = Family<Members...>;
};
}  // namespace family_detail

}  // namespace hf

// The family of a list macro, as a type: HF_FAMILY_OF(HF_BEE_KINDS) is Family<Bee, ..., Bee13>.
#define HF_FAMILY_OF(LIST) ::hf::family_detail::Of<void LIST(HF_FAMILY_COMMA_NAME)>::Type
#define HF_FAMILY_COMMA_NAME(Name, ...) , Name

// A member class with nothing of its own beyond its row: `Base` is the family's class template
// over the member, `Row` the type of its rows. Used as the list's X for families like bees.
#define HF_FAMILY_CLASS(Base, Row, Name, ...)          \
    class Name final : public Base<Name> {             \
    public:                                            \
        static constexpr Row kRow{#Name, __VA_ARGS__}; \
        HF_FAMILY_MEMBER_TYPE()                        \
    };

// Inside a member class: the schema hooks; HF_FAMILY_DEFINE_TYPES defines StaticType.
#define HF_FAMILY_MEMBER_TYPE()                   \
    static const ::hf::TypeInfo& StaticType();    \
    const ::hf::TypeInfo& Type() const override { \
        return StaticType();                      \
    }

// In the family's source, after the family base's Describe(b): one schema per member, named
// after the member and built once.
#define HF_FAMILY_DEFINE_TYPES(LIST) LIST(HF_FAMILY_DEFINE_TYPE)
#define HF_FAMILY_DEFINE_TYPE(Name, ...) HF_DEFINE_STATIC_TYPE(Name)
