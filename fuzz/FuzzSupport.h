#pragma once
// What the harnesses share: a scratch folder of their own, inputs written to files, and quiet
// runtimes that know every engine and game component type.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/Runtime.h"

namespace hf::fuzz {

// A folder for this process alone (in memory where the system has /dev/shm), removed at exit.
const std::filesystem::path& Scratch();
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
std::string_view AsText(const uint8_t* data, size_t size);

// Registers the engine's and the game's types, once.
void RegisterAllTypes();
// A runtime as the headless runner makes one: no log echo, a store in memory, no web pages.
RuntimeOptions QuietOptions(const std::filesystem::path& assets);

}  // namespace hf::fuzz
