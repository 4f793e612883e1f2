/*
 * Handlers that show and hide panels. The five working panels, three of them held by the research
 * part and reached through the controller, exclude each other: the openers go through ShowOnly,
 * which hides the other four. The closers hide their one panel, and the two list closers also
 * bring back the research hub that the list had replaced. Announcements lie outside this
 * exclusion.
 */
#include "game/progression/PanelOpeners.h"

#include <array>

#include "engine/scene/Codecs.h"
#include "game/state/GameController.h"
#include "game/state/Looks.h"

namespace hf {
namespace {

using G = GameController;

bool IsShown(const Handle<GameObject>& panel) {
    const GameObject* o = panel.Get();
    return o && o->ActiveSelf();
}

}  // namespace

void PanelOpenersPart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, PopupUpgrade);
    HF_FIELD(b, PopupHireWalker);
    HF_OP(b, OpenResearch);
    HF_OP(b, OpenUpgrade);
    HF_OP(b, OpenHire);
    HF_OP(b, OpenBeeReSearch);
    HF_OP(b, OpenProductReSearch);
    HF_OP(b, CloseResearch);
    HF_OP(b, Closepgrade);
    HF_OP(b, CloseHire);
    HF_OP(b, CloseBeeReSearch);
    HF_OP(b, CloseProductReSearch);
    HF_OP(b, ClosePopupNewbee);
    HF_OP(b, ClosePopupNewProduct);
    AddNumberedOps(b, "ClosePopupUpgrade", &G::ClosePopupUpgrade, kMachines);
    HF_OP(b, Next);
    HF_OP(b, Prev);
}

void PanelOpenersPart::ShowOnly(Handle<GameObject>& panel, bool toggle) {
    G& gc = ControllerOf(*this);
    // Read before anything is hidden. With toggle set and the panel already shown, this is false
    // and all five end up hidden; without toggle a second press leaves the panel open.
    const bool show = !toggle || !IsShown(panel);
    // The panel is recognised by the address of its handle, so callers pass the member itself; a
    // copy would match none of the five.
    for (Handle<GameObject>* p :
         std::array{&gc.PopupResearch, &gc.Bees.list, &gc.Products.list, &PopupUpgrade, &PopupHireWalker})
        if (p != &panel) SetShown(*p, false);
    SetShown(panel, show);
}

void PanelOpenersPart::OpenResearch() {
    ShowOnly(ControllerOf(*this).PopupResearch, true);
}
void PanelOpenersPart::OpenUpgrade() {
    ShowOnly(PopupUpgrade, true);
}
void PanelOpenersPart::OpenHire() {
    ShowOnly(PopupHireWalker, true);
}
void PanelOpenersPart::OpenBeeReSearch() {
    ShowOnly(ControllerOf(*this).Bees.list, false);
}
void PanelOpenersPart::OpenProductReSearch() {
    ShowOnly(ControllerOf(*this).Products.list, false);
}
void PanelOpenersPart::CloseResearch() {
    SetShown(ControllerOf(*this).PopupResearch, false);
}
void PanelOpenersPart::Closepgrade() {
    SetShown(PopupUpgrade, false);
}
void PanelOpenersPart::CloseHire() {
    SetShown(PopupHireWalker, false);
}
void PanelOpenersPart::CloseBeeReSearch() {
    G& gc = ControllerOf(*this);
    SetShown(gc.Bees.list, false);
    SetShown(gc.PopupResearch, true);
}
void PanelOpenersPart::CloseProductReSearch() {
    G& gc = ControllerOf(*this);
    SetShown(gc.Products.list, false);
    SetShown(gc.PopupResearch, true);
}
void PanelOpenersPart::ClosePopupNewbee() {
    SetShown(ControllerOf(*this).Bees.announcement, false);
}
void PanelOpenersPart::ClosePopupNewProduct() {
    SetShown(ControllerOf(*this).Products.announcement, false);
}
void PanelOpenersPart::ClosePopupUpgrade(const MachineRow& machine) {
    // The index is the row's distance from the start of kMachines, so the third row gives 2. The
    // reference must therefore point into that table, not to a copy of a row.
    SetShown(ControllerOf(*this).PopupNewUpgrade[static_cast<size_t>(&machine - kMachines.data())], false);
}

// The hire panel's display step brings StaffInt past either end back round.
void PanelOpenersPart::Next() {
    ++ControllerOf(*this).StaffInt;
}
void PanelOpenersPart::Prev() {
    --ControllerOf(*this).StaffInt;
}

}  // namespace hf
