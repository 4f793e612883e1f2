#pragma once
// The progression simulator: plays the factory headless at full speed with a simple named
// strategy of purchases, through the game's own scenes and handlers (the console calls them by
// name as the buttons do), and records the progress per simulated minute.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/Runtime.h"

namespace hf {

struct SimulationOptions {
    std::string strategy;  // one of SimulationStrategies()
    double hours = 1;
    std::filesystem::path outDir;  // simulation-<strategy>.csv and .svg; empty: none written
    RuntimeOptions runtime;        // its data folder is ignored: the run keeps its store in memory
};

// One row per simulated minute.
struct SimulationSample {
    int minute = 0;
    int32_t money = 0, level = 0, honey = 0, honeyTotal = 0, beeLevel = 0, productLevel = 0;
    int32_t machineLevels[4] = {};  // belt, pump, gear, tank
    int32_t staff = 0;
};

struct SimulationResult {
    std::vector<SimulationSample> samples;
    // Simulated seconds until level 10, 50, 99 and the first clear; empty when not reached.
    std::optional<double> level10, level50, level99, firstClear;
};

std::vector<std::string> SimulationStrategies();
// Runs the simulation; throws std::runtime_error when the factory scene cannot be played.
SimulationResult Simulate(const SimulationOptions& options);
std::string SimulationCsv(const SimulationResult& result);
std::string SimulationSvg(const SimulationResult& result, const std::string& title);
// The whole command: runs, writes the files, prints the milestones; the exit code.
int RunSimulation(const SimulationOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hf
