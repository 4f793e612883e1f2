#pragma once
// The one reader of every JSON file the game reads (settings, scenes, templates): it never
// lets a parser exception through, refuses files that are too large or nested too deeply
// before building anything from them, and names the file in every message.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hf {

// What a file may hold. The defaults are far above any file the game ships and low enough
// that a hostile file cannot exhaust the stack or the memory.
struct JsonLimits {
    size_t maxBytes = size_t{4} << 20;         // the file's size
    int maxDepth = 64;                         // lists and objects inside each other
    size_t maxStringBytes = size_t{64} << 10;  // each string and each key
    size_t maxValues = 500'000;                // every value: numbers, strings, lists, objects
    // A pipe given on the command line may be read; a FIFO or a device found as a file is not
    // (engine/core/FileRead.h).
    bool pipeAllowed = false;
};

// Why a file was refused.
enum class JsonFault {
    Missing,     // there is no such file
    Unreadable,  // it exists but cannot be read (a folder, no permission)
    Invalid,     // not JSON, or a number beyond a double
    OverLimit,   // larger, deeper or with longer strings than the limits allow
};

class JsonError : public std::runtime_error {
public:
    JsonError(JsonFault fault, const std::string& message) : std::runtime_error(message), fault_(fault) {}
    JsonFault Fault() const { return fault_; }

private:
    JsonFault fault_;
};

// Parses `text`; `name` is what messages call it (usually the file's path). Throws JsonError
// only, its message starting with `name`.
nlohmann::json ParseJson(std::string_view text, const std::string& name, const JsonLimits& limits = {});
// Reads `file` (at most limits.maxBytes of it, a regular file only: engine/core/FileRead.h)
// and parses it; messages name the file.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const JsonLimits& limits = {});

// A JSON number as a float: false when `j` is not a number or lies beyond a float's range
// (1e39 would become infinity).
bool JsonToFloat(const nlohmann::json& j, float& out);

}  // namespace hf
