// The progression simulator plays the real factory: money and levels move as the game's own
// rules move them, and the record has one row per simulated minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "app/Simulator.h"

namespace hf {
namespace {

SimulationOptions Short(const std::string& strategy) {
    SimulationOptions o;
    o.strategy = strategy;
    o.hours = 0.1;  // six minutes
    o.runtime.assets = HF_SOURCE_ASSETS;
    return o;
}

TEST(SimulatorTest, EveryStrategyPlaysAndRecordsEachMinute) {
    for (const std::string& name : SimulationStrategies()) {
        const SimulationResult r = Simulate(Short(name));
        ASSERT_EQ(r.samples.size(), 7u) << name;  // minutes 0 to 6
        EXPECT_EQ(r.samples.front().level, 1) << name;
        EXPECT_GT(r.samples.back().honeyTotal, 0) << name;
        for (size_t i = 1; i < r.samples.size(); ++i) {
            EXPECT_EQ(r.samples[i].minute, static_cast<int>(i)) << name;
            EXPECT_GE(r.samples[i].level, r.samples[i - 1].level) << name;
        }
        EXPECT_FALSE(r.level99) << name;  // six minutes are not enough for the first clear
    }
}

// A strategy saves for its favourite while one of its offers waits for money, and buys others
// only while none does. After six minutes of a new game each has bought its favourite and
// little else: the upgrades strategy a machine tier and no research, the staff strategy every
// slot and no more than the free research, the research strategy paid research and no machine.
TEST(SimulatorTest, AStrategySavesForItsFavourite) {
    struct Case {
        const char* strategy;
        bool paidResearch, allSlots, machine;
    };
    const Case cases[] = {
        {"research", true, false, false},
        {"upgrades", false, false, true},
        {"staff", false, true, false},
    };
    for (const Case& c : cases) {
        const SimulationSample last = Simulate(Short(c.strategy)).samples.back();
        EXPECT_EQ(last.beeLevel > 2, c.paidResearch) << c.strategy;
        EXPECT_EQ(last.staff == 3, c.allSlots) << c.strategy;
        bool machine = false;
        for (const int32_t m : last.machineLevels) machine |= m > 1;
        EXPECT_EQ(machine, c.machine) << c.strategy;
    }
}

TEST(SimulatorTest, UnknownStrategyIsRefusedAndFilesHoldTheRecord) {
    EXPECT_THROW(Simulate(Short("greedy")), std::runtime_error);
    const SimulationResult r = Simulate(Short("balanced"));
    const std::string csv = SimulationCsv(r);
    EXPECT_EQ(
        csv.substr(0, csv.find('\n')),
        "minute,Money,Level,Honey,HoneyTotol,BeeLevel,ProductLevel,LevelBelt,LevelPump,LevelGear,LevelTank,"
        "StaffNumber");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 8);
    const std::string svg = SimulationSvg(r, "Strategy: balanced");
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    size_t lines = 0;
    for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u);  // money and level
}

}  // namespace
}  // namespace hf
