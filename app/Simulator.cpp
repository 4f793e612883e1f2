#include "app/Simulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "backends/headless/Console.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Layout.h"
#include "game/milestones/LevelMilestones.h"
#include "game/pests/PestTables.h"
#include "game/progression/ResearchTables.h"
#include "game/progression/StaffTables.h"
#include "game/progression/UpgradeTables.h"
#include "game/state/PartSchema.h"
#include "game/state/SharedState.h"

namespace hf {
namespace {

// Frames of 1/16 s sum exactly in floats; a decision is taken once per simulated second of
// the game's own clock.
constexpr float kFrameTime = 0.0625f;
constexpr int kSecondsPerSample = 60;
constexpr const char* kController = "GameController.";

enum class Group { Research, Upgrades, Staff };

// A strategy's favourite kind of purchase: while one of its offers is open and waiting for
// money it saves for it; when none is (all bought, or running), it buys whatever else it can.
// The balanced one has no favourite and buys whatever it can, in turn.
struct StrategyRow {
    const char* name;
    std::optional<Group> favourite;
};
constexpr StrategyRow kStrategies[] = {
    {"research", Group::Research},
    {"upgrades", Group::Upgrades},
    {"staff", Group::Staff},
    {"balanced", std::nullopt},
};

// One offer: the handler its button calls, and the field that is true while it runs (empty for
// purchases that take effect at once).
// Staff are hired from the hire panel's page of the candidate (0: no page to turn to).
struct Offer {
    std::string op, runningFlag;
    int32_t page = 0;
};
// Offers that unlock one after the other (a research line, the tiers of a machine, the staff).
struct Line {
    Group group;
    std::vector<Offer> offers;
    size_t next = 0;
};

// The pests' classes: each strategy taps every pest as soon as it shows, as a player does.
#define HF_SIMULATED_PEST(Name, ...) #Name,
constexpr const char* kPestClasses[] = {HF_TAP_TARGETS(HF_SIMULATED_PEST)};
#undef HF_SIMULATED_PEST

class Driver {
public:
    explicit Driver(World& world) : world_(world), console_(world, sink_) {}

    std::string Get(const std::string& field) {
        sink_.str({});
        const Console::Result r = console_.Execute("get " + std::string(kController) + field);
        if (r.status != Console::Status::Ok) throw std::runtime_error("the factory has no field " + field);
        const std::string text = sink_.str();
        const size_t eq = text.find("= ");
        return eq == std::string::npos ? std::string()
                                       : text.substr(eq + 2, text.find_last_not_of('\n') - eq - 1);
    }
    bool Flag(const std::string& field) {
        const std::string v = Get(field);
        return v == "true" || v == "1";
    }
    int32_t Int(const std::string& field) { return static_cast<int32_t>(std::stol(Get(field))); }
    void Call(const std::string& op) { Run("call " + std::string(kController) + op); }
    void Frames(int n) { Run("frames " + std::to_string(n)); }
    void TapPests() {
        for (const char* pest : kPestClasses) {
            sink_.str({});
            console_.Execute(std::string("count ") + pest);
            if (sink_.str().find("= 0") == std::string::npos) {
                CloseCards();
                Run(std::string("tap-on ") + pest);
            }
        }
    }

private:
    // An open panel or card takes every tap, so a player closes it first, as Esc does; the
    // devil-mode offer keeps the key and waits for the shopper's answer.
    void CloseCards() {
        for (int tries = 0; tries < kMostCards && ModalShown(); ++tries) Run("back");
    }
    bool ModalShown() const {
        for (const GameObject* o : InterfaceDrawList(world_))
            if (o->modal) return true;
        return false;
    }
    static constexpr int kMostCards = 4;

    void Run(const std::string& line) {
        sink_.str({});
        const Console::Result r = console_.Execute(line);
        if (r.status == Console::Status::Error) throw std::runtime_error(line + ": " + r.message);
    }
    World& world_;
    std::ostringstream sink_;
    Console console_;
};

std::vector<Line> MakeLines() {
    std::vector<Line> lines;
    Line bees{Group::Research, {}}, products{Group::Research, {}}, staff{Group::Staff, {}};
    for (const BeeResearchRow& r : kBeeResearch)
        bees.offers.push_back({NumberedName("UpgradeBee", r, ""), NumberedName("Research", r, "True")});
    for (const ProductResearchRow& r : kProductResearch)
        products.offers.push_back(
            {NumberedName("UpgradeProduct", r, ""), NumberedName("ResearchProduct", r, "True")});
    for (const StaffRow& r : kStaff) staff.offers.push_back({NumberedName("HireStaff", r, ""), "", r.number});
    lines.push_back(bees);
    lines.push_back(products);
    for (size_t m = 0; m < kMachines.size(); ++m) {
        Line machine{Group::Upgrades, {}};
        for (const UpgradeRow& r : kUpgrades)
            if (r.machine == m)
                machine.offers.push_back(
                    {NumberedName("Upgrade", r, ""), NumberedName("Upgrade", r, "True")});
        lines.push_back(machine);
    }
    lines.push_back(staff);
    return lines;
}

class Shopper {
public:
    Shopper(Driver& driver, const StrategyRow& strategy)
        : d_(driver), strategy_(strategy), lines_(MakeLines()) {}

    void Decide() {
        if (strategy_.favourite) {
            bool waiting = false;
            for (Line& l : lines_)
                if (l.group == *strategy_.favourite) waiting |= TryNext(l);
            if (waiting) return;  // saving for the favourite
            for (Line& l : lines_)
                if (l.group != *strategy_.favourite) TryNext(l);
            return;
        }
        for (size_t i = 0; i < lines_.size(); ++i) TryNext(lines_[(turn_ + i) % lines_.size()]);
        turn_ = (turn_ + 1) % lines_.size();
    }

private:
    // Tries the line's next offer; true when it is open and still waits for money.
    bool TryNext(Line& l) {
        if (l.next >= l.offers.size()) return false;
        if (l.next > 0 && !l.offers[l.next - 1].runningFlag.empty() &&
            d_.Flag(l.offers[l.next - 1].runningFlag))
            return false;
        const Offer& offer = l.offers[l.next];
        if (!offer.runningFlag.empty() && d_.Flag(offer.runningFlag)) return false;
        if (SharedState::Research == 1 && l.group == Group::Research) return false;  // one research at a time
        if (l.group == Group::Staff && d_.Int("StaffNumber") >= static_cast<int32_t>(kResearchSlots.size()))
            return false;  // every slot is taken
        TurnTo(offer.page);
        const auto before = Fingerprint();
        d_.Call(offer.op);
        if (Fingerprint() == before) return true;
        ++l.next;
        return false;
    }
    // Next, as the player presses it, until the candidate's page shows (it wraps a frame late).
    void TurnTo(int32_t page) {
        for (size_t i = 0; page != 0 && i <= kStaff.size() && d_.Int("StaffInt") != page; ++i) {
            d_.Call("Next");
            d_.Frames(1);
        }
    }
    std::tuple<int32_t, int32_t, int32_t> Fingerprint() {
        return {SharedState::Money, SharedState::Research, d_.Int("StaffNumber")};
    }

    Driver& d_;
    const StrategyRow& strategy_;
    std::vector<Line> lines_;
    size_t turn_ = 0;
};

const StrategyRow& FindStrategy(const std::string& name) {
    for (const StrategyRow& s : kStrategies)
        if (name == s.name) return s;
    throw std::runtime_error("unknown strategy '" + name + "'");
}

SimulationSample Sample(Driver& d, int minute) {
    return {minute,
            SharedState::Money,
            SharedState::Level,
            SharedState::Honey,
            SharedState::HoneyTotol,
            SharedState::BeeLevel,
            SharedState::ProductLevel,
            {SharedState::LevelBelt, SharedState::LevelPump, SharedState::LevelGear, SharedState::LevelTank},
            d.Int("StaffNumber")};
}

void Mark(std::optional<double>& when, bool reached, double seconds) {
    if (reached && !when) when = seconds;
}

std::string HoursMinutes(const std::optional<double>& seconds) {
    if (!seconds) return "not reached";
    const long s = std::lround(*seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

}  // namespace

std::vector<std::string> SimulationStrategies() {
    std::vector<std::string> names;
    for (const StrategyRow& s : kStrategies) names.emplace_back(s.name);
    return names;
}

SimulationResult Simulate(const SimulationOptions& options) {
    const StrategyRow& strategy = FindStrategy(options.strategy);
    RuntimeOptions ro = options.runtime;
    ro.dataDir.clear();  // a simulation never touches the player's progress
    ro.echoLog = false;
    ro.backUpStoreOnEntering.clear();
    AudioDevice silence;
    Runtime runtime(ro, silence);
    runtime.app.SetOpenerEnabled(false);
    runtime.world.clock.SetFixedFrameTime(kFrameTime);
    runtime.world.LoadSceneNow("Game");
    Driver driver(runtime.world);
    Shopper shopper(driver, strategy);
    SimulationResult result;
    const long seconds = std::lround(options.hours * 3600);
    for (long s = 0; s <= seconds; ++s) {
        if (s % kSecondsPerSample == 0) result.samples.push_back(Sample(driver, static_cast<int>(s / 60)));
        Mark(result.level10, SharedState::Level >= 10, s);
        Mark(result.level50, SharedState::Level >= 50, s);
        Mark(result.level99, SharedState::Level >= kFirstClearLevel, s);
        Mark(result.firstClear, driver.Int("getLv99") != 0, s);
        if (s == seconds) break;
        driver.TapPests();  // taps and page turns run frames of their own: they count
        shopper.Decide();
        const double left = static_cast<double>(s + 1) - runtime.world.clock.Time();
        if (left > 0) driver.Frames(static_cast<int>(std::ceil(left / kFrameTime)));
    }
    return result;
}

std::string SimulationCsv(const SimulationResult& result) {
    std::ostringstream csv;
    csv << "minute,Money,Level,Honey,HoneyTotol,BeeLevel,ProductLevel,LevelBelt,LevelPump,LevelGear,"
           "LevelTank,"
           "StaffNumber\n";
    for (const SimulationSample& s : result.samples) {
        csv << s.minute << ',' << s.money << ',' << s.level << ',' << s.honey << ',' << s.honeyTotal << ','
            << s.beeLevel << ',' << s.productLevel;
        for (const int32_t m : s.machineLevels) csv << ',' << m;
        csv << ',' << s.staff << '\n';
    }
    return csv.str();
}

int RunSimulation(const SimulationOptions& options, std::ostream& out, std::ostream& err) {
    const auto start = std::chrono::steady_clock::now();
    SimulationResult result;
    try {
        result = Simulate(options);
    } catch (const std::exception& e) {
        err << "honey-factory: --simulate: " << e.what() << '\n';
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!options.outDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.outDir, ec);
        const std::string base = "simulation-" + options.strategy;
        std::ofstream csv(options.outDir / (base + ".csv")), svg(options.outDir / (base + ".svg"));
        csv << SimulationCsv(result);
        svg << SimulationSvg(result, "Strategy: " + options.strategy);
        if (!csv || !svg) {
            err << "honey-factory: --simulate: cannot write into " << options.outDir.string() << '\n';
            return 1;
        }
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", wall);
    out << "strategy " << options.strategy << ": level 10 " << HoursMinutes(result.level10) << ", level 50 "
        << HoursMinutes(result.level50) << ", level 99 " << HoursMinutes(result.level99) << ", first clear "
        << HoursMinutes(result.firstClear) << " (" << options.hours << " h simulated in " << seconds
        << " s)\n";
    return 0;
}

}  // namespace hf
