#include "game/away/TimeAway.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/Int32.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/floor/Product.h"
#include "game/pests/TapTarget.h"
#include "game/state/Looks.h"
#include "game/state/SharedState.h"

namespace hf {
namespace {

// The bar and its line follow the played frames this often (every 4 simulated seconds).
constexpr int64_t kFramesPerProgress = 240;

std::string Signed(int32_t figure) {
    return (figure > 0 ? "+" : "") + std::to_string(figure);
}

}  // namespace

std::string AwayDuration(int32_t seconds) {
    const int32_t minutes = seconds / 60;
    char text[48];
    if (minutes >= 60)
        std::snprintf(text, sizeof text, "%d h %02d min", minutes / 60, minutes % 60);
    else
        std::snprintf(text, sizeof text, "%d min", minutes);
    return text;
}

std::optional<int64_t> StoredSaveTime(const Prefs& prefs) {
    const Prefs::Entry* e = prefs.Find(kSaveTimeKey.name);
    const int32_t* since = e ? std::get_if<int32_t>(e) : nullptr;
    if (!since || *since < 0) return std::nullopt;
    return kSaveTimeEpoch + *since;
}

void StoreSaveTime(Prefs& prefs, int64_t unixSeconds) {
    const int64_t since =
        std::clamp<int64_t>(unixSeconds - kSaveTimeEpoch, 0, std::numeric_limits<int32_t>::max());
    prefs.SetInt(kSaveTimeKey.name, static_cast<int32_t>(since));
}

void TimeAwayPart::Describe(PartBuilder<TimeAwayPart>& b) {
    HF_FIELD(b, PopupTimeAway);
    HF_FIELD(b, TimeAwayBar);
    HF_FIELD(b, TimeAwayTMP);
    HF_FIELD(b, PopupWelcomeBack);
    HF_FIELD(b, WelcomeBackTMP);
    HF_FIELD(b, WelcomeBackFigures);
    HF_FIELD(b, OfflineSwitchTMP);
    b.template FieldAt<int32_t>("awaySeconds", [](TimeAwayPart& p) -> int32_t& { return p.away.seconds; });
    for (const AwayFigureRow& row : kAwayFigureRows)
        b.template FieldAt<int32_t>(std::string(row.field),
                                    [&row](TimeAwayPart& p) -> int32_t& { return p.away.*row.figure; });
    HF_OP(b, SkipTimeAway);
    HF_OP(b, CloseWelcomeBack);
    HF_OP(b, ToggleTimeAway);
}

// A time given (the console's `away`, or the setting at the run's first entry) stands for the
// clock's. On the clock, a time of the last save that is missing or damaged plays nothing, and
// so does one in the future (the clock was put back): the time stored then is the clock's, so
// the next time away counts from now. Nothing of the progress is touched in either case.
double TimeAwayPart::TimeAwaySeconds() {
    World& world = FactoryWorld();
    const bool first = world.app.FirstTime(kAwaySeconds.key);
    std::optional<double> seconds = world.app.TakeNextTimeAway();
    if (!seconds && first && world.settings.GetInt(kAwaySeconds) >= 0)
        seconds = world.settings.GetInt(kAwaySeconds);
    if (!seconds && world.app.ClockMeasuresTimeAway()) {
        const int64_t now = world.app.WallClockSeconds();
        const std::optional<int64_t> saved = StoredSaveTime(world.prefs);
        if (!saved || *saved > now) {
            if (world.prefs.HasKey(kSaveTimeKey.name)) StoreSaveTime(world.prefs, now);
            return 0;
        }
        seconds = static_cast<double>(now - *saved);
    }
    const double hours = world.app.timeAwayHours.value_or(world.settings.GetFloat(kOfflineHours));
    return std::clamp(seconds.value_or(0), 0.0, std::max(0.0, hours) * 3600);
}

AwayFigures TimeAwayPart::Snapshot() const {
    AwayFigures f;
    f.money = SharedState::Money;
    f.score = SharedState::TotolScore;
    f.honey = SharedState::HoneyTotol;
    f.levels = SharedState::Level;
    f.milestones = MilestonesGranted();
    return f;
}

// Every product that pays raises its class's money event.
void TimeAwayPart::ListenToProducts(bool on) {
    for (size_t k = 0; k < ProductFamily::kSize; ++k)
        for (const EventInfo& e : ProductFamily::TypeAt(k).events) {
            if (on)
                e.event->Add(Owner(), this, [this] { ++productsSold_; });
            else
                e.event->Remove(Owner(), this);
        }
}

void TimeAwayPart::BeginTimeAway() {
    ShowTimeAwaySwitch();
    const double seconds = TimeAwaySeconds();
    if (seconds < kLeastTimeAway) return;
    World& world = FactoryWorld();
    before_ = Snapshot();
    productsSold_ = pestsTapped_ = 0;
    ListenToProducts(true);
    FastForward::Request r;
    r.frames = std::llround(seconds / kTimeAwayStep);
    r.step = kTimeAwayStep;
    r.afterFrame = [this, &world] {
        pestsTapped_ += TapEveryPest(world);
        if (world.fastForward.Played() % kFramesPerProgress == 0) ShowProgress();
    };
    r.onInput = [this](const Input& input) {
        if (input.backDown) SkipTimeAway();
    };
    r.finished = [this](bool) { EndTimeAway(); };
    world.log.Info("Time away: playing " + std::to_string(r.frames) + " frames");
    world.fastForward.Start(std::move(r));
    SetShown(PopupTimeAway, true);
    ShowProgress();
}

void TimeAwayPart::ShowProgress() {
    const FastForward& ff = FactoryWorld().fastForward;
    const double total = static_cast<double>(std::max<int64_t>(ff.Total(), 1));
    if (TimeAwayBar) TimeAwayBar->fillAmount = static_cast<float>(static_cast<double>(ff.Played()) / total);
    if (TimeAwayTMP) {
        const auto secondsOf = [](int64_t frames) {
            return static_cast<int32_t>(std::llround(static_cast<double>(frames) * kTimeAwayStep));
        };
        TimeAwayTMP->text =
            "Played " + AwayDuration(secondsOf(ff.Played())) + " of " + AwayDuration(secondsOf(ff.Total()));
    }
}

void TimeAwayPart::SkipTimeAway() {
    FactoryWorld().fastForward.Stop();
}

// Each figure is the difference of the progress after and before, as the store holds it.
void TimeAwayPart::EndTimeAway() {
    World& world = FactoryWorld();
    ListenToProducts(false);
    SetShown(PopupTimeAway, false);
    const AwayFigures after = Snapshot();
    away = {};
    away.seconds =
        static_cast<int32_t>(std::llround(static_cast<double>(world.fastForward.Played()) * kTimeAwayStep));
    for (int32_t AwayFigures::*f : {&AwayFigures::money, &AwayFigures::score, &AwayFigures::honey,
                                    &AwayFigures::levels, &AwayFigures::milestones})
        away.*f = Wrap32(static_cast<int64_t>(after.*f) - before_.*f);
    away.productsSold = productsSold_;
    away.pestsTapped = pestsTapped_;
    world.log.Info("Time away: played " + std::to_string(away.seconds) + " s");
    SaveAllData();  // what was played is kept, and counted from now on
    if (world.fastForward.Played() == 0) return;
    if (WelcomeBackTMP) WelcomeBackTMP->text = "Your factory ran for " + AwayDuration(away.seconds) + ".";
    for (size_t i = 0; i < kAwayFigureRows.size() && i < WelcomeBackFigures.size(); ++i)
        if (Text* t = WelcomeBackFigures[i].Get()) {
            const int32_t figure = away.*kAwayFigureRows[i].figure;
            t->text = kAwayFigureRows[i].gain ? Signed(figure) : std::to_string(figure);
        }
    SetShown(PopupWelcomeBack, true);
}

void TimeAwayPart::CloseWelcomeBack() {
    SetShown(PopupWelcomeBack, false);
}

void TimeAwayPart::ShowTimeAwaySwitch() {
    if (!OfflineSwitchTMP) return;
    World& world = FactoryWorld();
    const float hours = world.app.timeAwayHours.value_or(world.settings.GetFloat(kOfflineHours));
    char text[64];
    if (hours > 0)
        std::snprintf(text, sizeof text, "Time away: on (%g h)", static_cast<double>(hours));
    else
        std::snprintf(text, sizeof text, "Time away: off");
    OfflineSwitchTMP->text = text;
}

// On plays the setting's hours (its default when the setting is off), off plays none; the
// choice holds for this run at once and is written into the settings file for the next.
void TimeAwayPart::ToggleTimeAway() {
    World& world = FactoryWorld();
    const float inForce = world.app.timeAwayHours.value_or(world.settings.GetFloat(kOfflineHours));
    const float setting = world.settings.GetFloat(kOfflineHours);
    const float on =
        setting > 0 ? setting : std::strtof(std::string(kOfflineHours.fallback).c_str(), nullptr);
    const float next = inForce > 0 ? 0 : on;
    world.app.timeAwayHours = next;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(next));
    std::string problem;
    if (!world.settings.File().empty() && !world.settings.WriteToFile(kOfflineHours, text, problem))
        world.log.Error("The time away setting is not kept for the next start: " + problem);
    ShowTimeAwaySwitch();
}

}  // namespace hf
