#pragma once
// The staff candidates and the research slots, one row each: the number names the saved
// fields (StaffHire1, StaffResearchSlot1) and the handlers (HireStaff1, DismissStaff1).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hf {

struct StaffRow {
    int number;     // candidate 1 to 6
    int32_t price;  // 0: free, its hire handler tests no money at all
    int32_t bonus;  // added to ResearchSpeed while hired
    std::string_view detailText;
    // Entries of StaffSelect showing the candidate: while the tank is below level 2, and from
    // level 2 on (candidates 4 to 6 change their look with the bigger tank).
    size_t picture;
    size_t pictureFromTank2;
};

inline constexpr std::array<StaffRow, 6> kStaff{{
    {1, 0, 2, "Speed + 2", 0, 0},
    {2, 700, 3, "Speed + 3", 1, 1},
    {3, 1000, 4, "Speed + 4", 2, 2},
    {4, 1500, 5, "Speed + 5", 3, 6},
    {5, 2000, 6, "Speed + 6", 4, 7},
    {6, 2500, 7, "Speed + 7", 5, 8},
}};
inline constexpr size_t kStaffPictures = 9;

struct ResearchSlotRow {
    int number;  // slot 1 to 3
};

inline constexpr std::array<ResearchSlotRow, 3> kResearchSlots{{{1}, {2}, {3}}};

}  // namespace hf
