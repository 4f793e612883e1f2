// Staff: six candidates, three research slots, each hired member raising ResearchSpeed.
#include "game/progression/Staff.h"

#include <algorithm>
#include <string>

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "game/feedback/Sounds.h"
#include "game/state/Labels.h"
#include "game/state/Looks.h"
#include "game/state/SharedState.h"

namespace hf {
namespace {

using G = StaffPart;  // the part described here

size_t IndexOf(const StaffRow& row) {
    return static_cast<size_t>(&row - kStaff.data());
}

void CheckLength(const std::vector<Handle<GameObject>>& list, const std::string& name, size_t wanted,
                 const LoadContext& ctx) {
    if (!list.empty() && list.size() != wanted)
        ctx.Fail(name + " must list " + std::to_string(wanted) + " objects, it lists " +
                 std::to_string(list.size()));
}

}  // namespace

void StaffPart::Describe(PartBuilder<StaffPart>& b) {
    HF_FIELD(b, ResearchSpeed);
    HF_NUMBERED(b, StaffResearchSlot, kResearchSlots);
    HF_NUMBERED(b, StaffHire, kStaff);
    HF_FIELD(b, StaffNumber);
    HF_FIELD(b, StaffInt);
    HF_FIELD(b, HireButton);
    HF_FIELD(b, DismissButton);
    HF_FIELD(b, StaffSelect);
    HF_FIELD(b, StaffPage);
    HF_FIELD(b, StaffDetailTMP);
    HF_NUMBERED(b, StaffHireSlot, kResearchSlots);
    HF_OP(b, CheckHireStaff);
    HF_NUMBERED_OPS(b, HireStaff, kStaff);
    HF_NUMBERED_OPS(b, DismissStaff, kStaff);
}

void StaffPart::ValidateLists(const LoadContext& ctx) const {
    CheckLength(HireButton, "HireButton", kStaff.size(), ctx);
    CheckLength(DismissButton, "DismissButton", kStaff.size(), ctx);
    CheckLength(StaffSelect, "StaffSelect", kStaffPictures, ctx);
    CheckLength(StaffPage, "StaffPage", kStaff.size(), ctx);
    for (size_t s = 0; s < kResearchSlots.size(); ++s)
        CheckLength(StaffHireSlot[s], NumberedName("StaffHireSlot", kResearchSlots[s], ""), kStaff.size(),
                    ctx);
}

// Slots fill in the order 1, 2, 3; a slot holding anything but 0 or 1 ends the search.
int32_t StaffPart::FreeSlot() const {
    for (size_t s = 0; s < StaffResearchSlot.size(); ++s) {
        if (StaffResearchSlot[s] == 1) continue;
        return StaffResearchSlot[s] == 0 ? kResearchSlots[s].number : 0;
    }
    return 0;
}

void StaffPart::ShowCandidateButtons(size_t index, bool hired) {
    if (index < HireButton.size()) SetShown(HireButton[index], !hired);
    if (index < DismissButton.size()) SetShown(DismissButton[index], hired);
}

// Only the candidate shown can be hired. Every press saves the whole progress (in this frame's
// one commit): writing ResearchSpeed alone would let a killed process reload a bonus that
// belongs to nobody, or a dismissed member who is still hired.
void StaffPart::HireStaff(const StaffRow& row) {
    const size_t i = IndexOf(row);
    const int32_t slot = FreeSlot();
    if (row.price > 0 && SharedState::Money < row.price) {
        SoundNomoney::PlaySoundNomoney();
    } else if (slot == 0) {
        StaffHire[i] = 0;
        SoundNomoney::PlaySoundNomoney();
    } else if (StaffInt == row.number) {
        AddWrapped(SharedState::Money, -static_cast<int64_t>(row.price));
        StaffHire[i] = slot;
        ShowCandidateButtons(i, true);
        StaffResearchSlot[static_cast<size_t>(slot - 1)] = 1;
        slotMember[static_cast<size_t>(slot - 1)] = row.number;
        AddWrapped(StaffNumber, 1);
        AddWrapped(ResearchSpeed, row.bonus);
        SoundBuyManager::PlaySoundBuy();
    }
    SaveAllData();
}

// The dismiss handlers answer with the refusal sound, also after a dismissal, and give no money
// back. A member whose slot is not theirs any more (the developer reset empties the slots and
// ResearchSpeed but keeps the hires, and a later hire may take the slot) is freed without
// taking a bonus, a count or a slot that belong to somebody else. The pace never falls below
// the 1 that research always has.
void StaffPart::DismissStaff(const StaffRow& row) {
    const size_t i = IndexOf(row);
    if (StaffInt == row.number) {
        const int32_t slot = StaffHire[i];
        if (slot < 1 || slot > static_cast<int32_t>(kResearchSlots.size())) {
            SoundNomoney::PlaySoundNomoney();
            SaveAllData();
            return;
        }
        const auto s = static_cast<size_t>(slot - 1);
        StaffHire[i] = 0;
        if (StaffResearchSlot[s] == 1 && slotMember[s] == row.number) {
            StaffResearchSlot[s] = 0;
            slotMember[s] = 0;
            AddWrapped(StaffNumber, -1);
            ResearchSpeed = static_cast<int32_t>(std::max<int64_t>(1, int64_t{ResearchSpeed} - row.bonus));
        }
        ShowCandidateButtons(i, false);
    }
    SoundNomoney::PlaySoundNomoney();
    SaveAllData();
}

// Each candidate's buttons follow that candidate's own hiring state; a taken slot belongs to the
// first candidate hired into it, the one its picture shows.
void StaffPart::CheckHireStaff() {
    for (size_t i = 0; i < kStaff.size(); ++i) ShowCandidateButtons(i, StaffHire[i] > 0);
    for (size_t s = 0; s < kResearchSlots.size(); ++s)
        slotMember[s] = StaffResearchSlot[s] == 1 ? FirstHolder(s) : 0;
}

int32_t StaffPart::FirstHolder(size_t slot) const {
    for (size_t n = 0; n < kStaff.size(); ++n)
        if (StaffHire[n] == kResearchSlots[slot].number) return kStaff[n].number;
    return 0;
}

// The hire panel follows the shown candidate, the tank's look and who holds which slot; it is
// set again only when one of them changes, hidden or not, so it is right whenever it opens.
void StaffPart::StaffPanelStep() {
    ShowCandidate();
    ShowSlots();
}

// A StaffInt past either end (Next at 6, Prev at 1) wraps round here, a frame late, and that
// frame shows no new candidate.
void StaffPart::ShowCandidate() {
    if (StaffInt < 1 || StaffInt > static_cast<int32_t>(kStaff.size())) {
        StaffInt = StaffInt < 7 ? 6 : 1;
        return;
    }
    const bool bigTank = SharedState::LevelTank >= 2;
    if (!candidateLooks_.Changed({StaffInt, bigTank ? 1 : 0})) return;
    const StaffRow& row = kStaff[static_cast<size_t>(StaffInt - 1)];
    ShowOne(StaffSelect, bigTank ? row.pictureFromTank2 : row.picture);
    ShowOne(StaffPage, static_cast<size_t>(StaffInt - 1));
    WriteLabel(StaffDetailTMP, {}, row.detailText);
}

// A taken slot shows the first candidate, in the order 1 to 6, who holds it.
void StaffPart::ShowSlots() {
    std::array<int32_t, kResearchSlots.size()> holders{};
    for (size_t s = 0; s < kResearchSlots.size(); ++s)
        holders[s] = StaffResearchSlot[s] == 1 ? FirstHolder(s) : 0;
    if (!slotLooks_.Changed(holders)) return;
    for (size_t s = 0; s < kResearchSlots.size(); ++s)
        ShowOne(StaffHireSlot[s], holders[s] > 0 ? static_cast<size_t>(holders[s] - 1) : kStaff.size());
}

}  // namespace hf
