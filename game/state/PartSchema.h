#pragma once
// How a part of the controller adds its fields and operations to the controller's schema.
// A part is one room of the factory's controller, kept in its subsystem's folder: it describes
// its own members, through a builder that knows only the part, and the controller (assembled
// above every feature folder) hands it the way from the component to the part. So no part
// needs the whole controller, and editing one part rebuilds that part and the controller only.
// Each name is spelled once: a plain member through a macro that stringizes it, a numbered
// family (StaffHire1 ... StaffHire6) through the table that holds its rows, so the names, the
// array and the constants can never drift apart.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/scene/Schema.h"

namespace hf {

// Adds one part's fields and operations to the controller's type.
template <class Part>
class PartBuilder {
public:
    using Described = Part;
    // The part of the controller component that this builder describes.
    using Reach = Part& (*)(Component&);

    PartBuilder(TypeInfo& type, Reach reach) : type_(type), reach_(reach) {}

    template <class M, class C>
    requires std::is_base_of_v<C, Part> PartBuilder& Field(std::string name, M C::*member) {
        return FieldAt<M>(std::move(name), [member](Part& p) -> M& { return p.*member; });
    }
    // A field reached through a callable `M& (Part&)`: elements of an array member, whose
    // numbered names come from a table rather than from a member pointer.
    template <class M, class F>
    PartBuilder& FieldAt(std::string name, F address) {
        FieldInfo f;
        f.name = std::move(name);
        f.codec = &CodecFor<M>();
        f.address = [reach = reach_, address](Component* c) -> void* { return &address(reach(*c)); };
        type_.fields.push_back(std::move(f));
        return *this;
    }
    // A class-wide field: the shared state.
    template <class M>
    PartBuilder& Static(std::string name, M* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.codec = &CodecFor<M>();
        f.classWide = true;
        f.staticAddress = variable;
        type_.fields.push_back(std::move(f));
        type_.resetters.push_back([variable, initial = *variable] { *variable = initial; });
        return *this;
    }
    template <class C>
    requires std::is_base_of_v<C, Part> PartBuilder& Op(std::string name, void (C::*fn)()) {
        return OpFrom(std::move(name), [fn](Part& p) { (p.*fn)(); });
    }
    // An operation from a callable `void (Part&)`: handlers generated from a table.
    template <class F>
    PartBuilder& OpFrom(std::string name, F fn) {
        type_.ops.push_back(
            OpInfo{std::move(name), false, [reach = reach_, fn](Component* c) { fn(reach(*c)); }});
        return *this;
    }

private:
    TypeInfo& type_;
    Reach reach_;
};

// A row's key in the names of its family: its number ("2" in Research2True), or, for rows
// that carry a name of their own (the machines: "Belt2"), that name.
template <class Row>
std::string RowKey(const Row& row) {
    if constexpr (requires { row.Key(); })
        return std::string(row.Key());
    else
        return std::to_string(row.number);
}

template <class Row>
std::string NumberedName(std::string_view prefix, const Row& row, std::string_view suffix) {
    std::string name(prefix);
    name += RowKey(row);
    name += suffix;
    return name;
}

// One field per row for the elements of an array member: element i is named after row i.
// `firstSaved` above 0 saves them, in row order, from that place of the saved keys on (for
// components of their own; the controller's saved keys are the one table of SavedKeys.h).
template <class B, class M, class C, size_t N, class Row>
void AddNumberedFields(B& b, std::string_view prefix, std::array<M, N> C::*member, std::string_view suffix,
                       const std::array<Row, N>& rows, int firstSaved = 0) {
    using T = DescribedBy<B>;
    for (size_t i = 0; i < N; ++i) {
        b.template FieldAt<M>(NumberedName(prefix, rows[i], suffix),
                              [member, i](T& t) -> M& { return (t.*member)[i]; });
        if constexpr (requires { b.Saved(1); })
            if (firstSaved > 0) b.Saved(firstSaved + static_cast<int>(i));
    }
}

// One operation per row, each calling `handler` with its own row: a whole family of handlers
// (UpgradeBee2 ... UpgradeBee12) is one line that names the table.
template <class B, class C, class Row, size_t N>
void AddNumberedOps(B& b, std::string_view prefix, void (C::*handler)(const Row&),
                    const std::array<Row, N>& rows) {
    using T = DescribedBy<B>;
    for (const Row& row : rows)
        b.OpFrom(NumberedName(prefix, row, ""), [handler, &row](T& t) { (t.*handler)(row); });
}

}  // namespace hf

// A plain member of a part, or of the shared state, goes in as any component's does (HF_FIELD,
// HF_STATIC, HF_OP in engine/scene/Schema.h): a part's builder describes the part. An array
// member whose elements are named after it: StaffHire -> StaffHire1 ... StaffHire6.
#define HF_NUMBERED(b, member, rows, ...)                                              \
    ::hf::AddNumberedFields((b), #member, &::hf::DescribedBy<decltype(b)>::member, "", \
                            (rows)__VA_OPT__(, ) __VA_ARGS__)
// The prefix of the operations HF_NUMBERED_OPS names after `member`, for code that looks
// them up by name; a renamed member fails to compile here too.
#define HF_NUMBERED_OPS_PREFIX(Class, member) (static_cast<void>(&Class::member), std::string_view(#member))
// A handler over rows whose operations are named after it: HireStaff -> HireStaff1 ... HireStaff6.
#define HF_NUMBERED_OPS(b, member, rows) \
    ::hf::AddNumberedOps((b), #member, &::hf::DescribedBy<decltype(b)>::member, (rows))
