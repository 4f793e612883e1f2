#pragma once
// How a part of the controller adds its fields and operations to the controller's schema.
// Each name is spelled once: a plain member through a macro that stringizes it, a numbered
// family (StaffHire1 ... StaffHire6) through the table that holds its rows, so the names, the
// array and the constants can never drift apart.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/scene/Schema.h"

namespace hf {

class GameController;
using ControllerBuilder = TypeBuilder<GameController>;

// The controller a part is one room of; the part's own code reaches the others through it.
template <class Part>
GameController& ControllerOf(Part& part) {
    return static_cast<GameController&>(part);
}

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
// `firstSaved` above 0 saves them, in row order, from that place of the saved keys on.
template <class T, class M, class C, size_t N, class Row>
void AddNumberedFields(TypeBuilder<T>& b, std::string_view prefix, std::array<M, N> C::*member,
                       std::string_view suffix, const std::array<Row, N>& rows, int firstSaved = 0) {
    for (size_t i = 0; i < N; ++i) {
        b.template FieldAt<M>(NumberedName(prefix, rows[i], suffix),
                              [member, i](T& t) -> M& { return (t.*member)[i]; });
        if (firstSaved > 0) b.Saved(firstSaved + static_cast<int>(i));
    }
}

// One operation per row, each calling `handler` with its own row: a whole family of handlers
// (UpgradeBee2 ... UpgradeBee12) is one line that names the table.
template <class T, class C, class Row, size_t N>
void AddNumberedOps(TypeBuilder<T>& b, std::string_view prefix, void (C::*handler)(const Row&),
                    const std::array<Row, N>& rows) {
    for (const Row& row : rows)
        b.OpFrom(NumberedName(prefix, row, ""), [handler, &row](T& t) { (t.*handler)(row); });
}

}  // namespace hf

// A plain member of a part goes in as any component's does (HF_FIELD, HF_STATIC, HF_OP in
// engine/scene/Schema.h). An array member whose elements are named after it:
// StaffHire -> StaffHire1 ... StaffHire6.
#define HF_NUMBERED(b, member, rows, ...)                                              \
    ::hf::AddNumberedFields((b), #member, &::hf::DescribedBy<decltype(b)>::member, "", \
                            (rows)__VA_OPT__(, ) __VA_ARGS__)
// A handler over rows whose operations are named after it: HireStaff -> HireStaff1 ... HireStaff6.
#define HF_NUMBERED_OPS(b, member, rows) \
    ::hf::AddNumberedOps((b), #member, &::hf::DescribedBy<decltype(b)>::member, (rows))
