#include "game/panels/Panels.h"

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/Controls.h"
#include "engine/world/World.h"
#include "game/feedback/Sounds.h"
#include "game/frontend/MainController.h"
#include "game/frontend/PlayGameController.h"
#include "game/state/Looks.h"
#include "game/state/SharedState.h"

namespace hf {

using G = PanelsPart;  // the part described here
using PanelOf = Handle<GameObject>& (*)(G&);

// What a handler does with its own panel.
enum class PanelAction {
    Toggle,     // shows it if hidden, hides it if shown; the other working panels close
    Exclusive,  // shows it; the other working panels close
    Show,       // shows it, nothing else
    Close,      // hides it, then shows `also` when there is one
};

struct PanelRow {
    std::string_view op;
    PanelOf panel;
    PanelAction action;
    PanelOf also = nullptr;
};

namespace {

Handle<GameObject>& Leave(G& g) {
    return g.PopupLeave;
}
Handle<GameObject>& Hire(G& g) {
    return g.PopupHireWalker;
}
Handle<GameObject>& HowtoHire(G& g) {
    return g.PopupHowtoHire;
}
Handle<GameObject>& Research(G& g) {
    return g.Panel(RoomPanel::Research);
}
Handle<GameObject>& Upgrade(G& g) {
    return g.PopupUpgrade;
}
Handle<GameObject>& ProductResearch(G& g) {
    return g.Panel(RoomPanel::ProductResearch);
}
Handle<GameObject>& Report(G& g) {
    return g.PopupReport;
}
Handle<GameObject>& BeeResearch(G& g) {
    return g.Panel(RoomPanel::BeeResearch);
}
Handle<GameObject>& BeePeak(G& g) {
    return g.PopupBeePeak;
}
Handle<GameObject>& ProductPeak(G& g) {
    return g.PopupProductPeak;
}
Handle<GameObject>& MainMenu(G& g) {
    return g.PopupMainMenu;
}
Handle<GameObject>& Option(G& g) {
    return g.PopupOption;
}
Handle<GameObject>& NoMoney(G& g) {
    return g.PopupNoMoney;
}
Handle<GameObject>& NewBee(G& g) {
    return g.Panel(RoomPanel::NewBee);
}
Handle<GameObject>& NewProduct(G& g) {
    return g.Panel(RoomPanel::NewProduct);
}

// Opening any one of these closes the other eight.
constexpr std::array<PanelOf, 9> kWorkingPanels{Hire,   HowtoHire,   Research, Upgrade,    ProductResearch,
                                                Report, BeeResearch, BeePeak,  ProductPeak};

using A = PanelAction;
constexpr PanelRow kOpenMenu{"OpenMenu", MainMenu, A::Exclusive};
constexpr std::array kPanelHandlers{
    PanelRow{"OpenHire", Hire, A::Toggle},
    PanelRow{"OpenResearch", Research, A::Toggle},
    PanelRow{"OpenUpgrade", Upgrade, A::Toggle},
    PanelRow{"OpenProduct", ProductResearch, A::Toggle},
    PanelRow{"OpenReport", Report, A::Toggle},
    PanelRow{"OpenBeeReSearch", BeeResearch, A::Exclusive},
    PanelRow{"OpenProductReSearch", ProductResearch, A::Exclusive},
    PanelRow{"OpenBeePeak", BeePeak, A::Exclusive},
    PanelRow{"OpenProductPeak", ProductPeak, A::Exclusive},
    kOpenMenu,
    PanelRow{"OpenHowtoHire", HowtoHire, A::Show},
    PanelRow{"OpenOption", Option, A::Show},
    // Nothing else shows the not-enough-money panel: the button beside the money figure does.
    PanelRow{"OpenNoMoney", NoMoney, A::Show},
    PanelRow{"CloseHowtoHire", HowtoHire, A::Close, Hire},
    PanelRow{"CloseHire", Hire, A::Close},
    PanelRow{"CloseResearch", Research, A::Close},
    PanelRow{"Closepgrade", Upgrade, A::Close},
    PanelRow{"CloseProduct", ProductResearch, A::Close},
    PanelRow{"CloseReport", Report, A::Close},
    PanelRow{"CloseBeeReSearch", BeeResearch, A::Close, Research},
    PanelRow{"CloseProductReSearch", ProductResearch, A::Close, Research},
    PanelRow{"CloseBeePeak", BeePeak, A::Close, Research},
    PanelRow{"CloseProductPeak", ProductPeak, A::Close, Research},
    PanelRow{"CloseMenu", MainMenu, A::Close},
    PanelRow{"CloseNoMoney", NoMoney, A::Close},
    PanelRow{"ClosePopupNewbee", NewBee, A::Close},
    PanelRow{"ClosePopupNewProduct", NewProduct, A::Close},
};

const PanelRow* CloseRowOf(PanelOf panel) {
    for (const PanelRow& row : kPanelHandlers)
        if (row.action == A::Close && row.panel == panel) return &row;
    return nullptr;
}

template <size_t I>
Handle<GameObject>& NewUpgrade(G& g) {
    return g.NewUpgradePanel(I);
}
template <size_t I>
void CloseNewUpgrade(G& g) {
    g.ClosePopupUpgrade(kMachines[I]);
}
Handle<GameObject>& HowtoPlay(G& g) {
    return g.Panel(RoomPanel::HowToPlay);
}
Handle<GameObject>& DevilMode(G& g) {
    return g.Panel(RoomPanel::DevilMode);
}

// What the back key closes, topmost first, each through the handler its close button calls
// (the first close handler of the table above when `close` is empty). The devil-mode offer
// takes the key and does nothing with it: a key press must not forfeit a one-time offer.
struct BackRow {
    PanelOf panel;
    void (*close)(G&) = nullptr;
};
constexpr std::array kBackKeyOrder{
    BackRow{DevilMode, [](G&) {}},
    BackRow{Leave, [](G& g) { g.StayInFactory(); }},
    BackRow{HowtoPlay, [](G& g) { g.CloseHowtoplay(); }},
    BackRow{NewBee},
    BackRow{NewProduct},
    BackRow{NewUpgrade<0>, CloseNewUpgrade<0>},
    BackRow{NewUpgrade<1>, CloseNewUpgrade<1>},
    BackRow{NewUpgrade<2>, CloseNewUpgrade<2>},
    BackRow{NewUpgrade<3>, CloseNewUpgrade<3>},
    BackRow{NoMoney},
    BackRow{Option, [](G& g) { g.OptionOk(); }},
    BackRow{MainMenu},
    BackRow{HowtoHire},
    BackRow{BeeResearch},
    BackRow{ProductResearch},
    BackRow{BeePeak},
    BackRow{ProductPeak},
    BackRow{Hire},
    BackRow{Research},
    BackRow{Upgrade},
    BackRow{Report},
};
static_assert(kMachines.size() == 4, "one back-key row per machine announcement");

}  // namespace

void PanelsPart::Describe(PartBuilder<PanelsPart>& b) {
    HF_FIELD(b, PopupUpgrade);
    HF_FIELD(b, PopupHireWalker);
    HF_FIELD(b, PopupHowtoHire);
    HF_FIELD(b, PopupReport);
    HF_FIELD(b, PopupBeePeak);
    HF_FIELD(b, PopupProductPeak);
    HF_FIELD(b, PopupMainMenu);
    HF_FIELD(b, PopupOption);
    HF_FIELD(b, PopupNoMoney);
    HF_FIELD(b, PopupLeave);
    HF_FIELD(b, LeaveWarningTMP);
    for (const PanelRow& row : kPanelHandlers)
        b.OpFrom(std::string(row.op), [&row](G& g) { g.RunPanelHandler(row); });
    HF_NUMBERED_OPS(b, ClosePopupUpgrade, kMachines);
    HF_OP(b, Next);
    HF_OP(b, Prev);
    HF_OP(b, OptionOk);
    HF_OP(b, BackToMain);
    HF_OP(b, LeaveFactory);
    HF_OP(b, StayInFactory);
}

void PanelsPart::HideWorkingPanels() {
    for (PanelOf panel : kWorkingPanels) SetShown(panel(*this), false);
}

void PanelsPart::RunPanelHandler(const PanelRow& row) {
    Handle<GameObject>& panel = row.panel(*this);
    switch (row.action) {
        case A::Toggle:
        case A::Exclusive: {
            const bool show = row.action == A::Exclusive || !IsShown(panel);
            for (PanelOf other : kWorkingPanels)
                if (&other(*this) != &panel) SetShown(other(*this), false);
            SetShown(panel, show);
            break;
        }
        case A::Show:
            SetShown(panel, true);
            break;
        case A::Close:
            SetShown(panel, false);
            if (row.also) SetShown(row.also(*this), true);
            break;
    }
}

void PanelsPart::ClosePopupUpgrade(const MachineRow& machine) {
    SetShown(NewUpgradePanel(static_cast<size_t>(&machine - kMachines.data())), false);
}

// The hire panel's display step brings StaffInt past either end back round.
void PanelsPart::Next() {
    AddWrapped(ShownCandidate(), 1);
}
void PanelsPart::Prev() {
    AddWrapped(ShownCandidate(), -1);
}

// The music source follows the slider every tick, so its volume is the slider's of the last
// tick. The effects read "Fx" from the store, so the new value is heard from here on.
void PanelsPart::OptionOk() {
    Prefs& prefs = FactoryWorld().prefs;
    if (const AudioSource* music = HeardMusic()) MainController::Music = music->volume;
    prefs.SetFloat("Music", MainController::Music);
    if (const Slider* fx = FxSlider()) MainController::Fx = fx->value;
    prefs.SetFloat("Fx", MainController::Fx);
    StoreInterfaceScale();
    SetShown(PopupOption, false);
}

// Pressed again before the menu has arrived, it does it all again: the return counts twice.
void PanelsPart::LeaveFactory() {
    const bool research = ResearchRunning();
    if (!research && !UpgradeRunning()) {
        BackToMain();
        return;
    }
    if (Text* t = LeaveWarningTMP.Get())
        t->text = research ? "A research is running; leaving ends it and its price is not given back."
                           : "An upgrade is running; leaving ends it and its price is not given back.";
    SetShown(PopupLeave, true);
}

void PanelsPart::StayInFactory() {
    SetShown(PopupLeave, false);
}

void PanelsPart::BackToMain() {
    AddWrapped(SharedState::CheckReview, 1);
    SharedState::Research = 0;
    SaveAllData();
    SoundClearFirstStep::PauseSoundClear();
    PlayGameController::PostToLeaderboard(SharedState::TotolScore);
    // The engine swaps the scenes once the background read is done; until then the factory
    // goes on ticking.
    FactoryWorld().LoadScene("Main");
}

// Every panel and card the back key closes takes the whole screen while it is open, and so do
// the milestone cards: a click beside one presses nothing behind it. The game-clear card stays
// for good and is no panel to answer, so it takes only the clicks on itself.
void PanelsPart::MarkModalPanels() {
    auto mark = [](Handle<GameObject>& panel) {
        if (GameObject* o = panel.Get()) o->modal = true;
    };
    for (const BackRow& row : kBackKeyOrder) mark(row.panel(*this));
    for (Handle<GameObject>& card : LevelupCards()) mark(card);
    mark(Panel(RoomPanel::FirstClear));
    mark(Panel(RoomPanel::TimeAway));
    mark(Panel(RoomPanel::WelcomeBack));
}

void PanelsPart::FollowBackKey() {
    if (!FactoryWorld().input.backDown || FollowAdsBackKey()) return;
    // The welcome back comes last, over any card the time away left open.
    if (IsShown(Panel(RoomPanel::WelcomeBack))) {
        CloseWelcomeBack();
        return;
    }
    // The milestone cards are on top of everything but the devil-mode offer, and the key does
    // what their button does: the first clear moves on to the offer, a reward card closes.
    if (!IsShown(Panel(RoomPanel::DevilMode))) {
        if (IsShown(Panel(RoomPanel::FirstClear))) {
            NexttoDevilPopup();
            return;
        }
        for (const Handle<GameObject>& card : LevelupCards()) {
            if (!IsShown(card)) continue;
            CloseLevelup();
            return;
        }
    }
    for (const BackRow& row : kBackKeyOrder) {
        if (!IsShown(row.panel(*this))) continue;
        if (row.close)
            row.close(*this);
        else if (const PanelRow* close = CloseRowOf(row.panel))
            RunPanelHandler(*close);
        return;
    }
    RunPanelHandler(kOpenMenu);
}

}  // namespace hf
