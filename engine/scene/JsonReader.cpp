#include "engine/scene/JsonReader.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/FileRead.h"
#include "engine/scene/Value.h"

namespace hf {
namespace {

using nlohmann::json;

JsonError OverLimit(const std::string& name, const std::string& what) {
    return JsonError(JsonFault::OverLimit, name + ": " + what);
}

// Where the first list or object deeper than `maxDepth` opens, as "line L, column C". Only
// called for a file already refused, to tell its author where to look.
std::string WhereTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    size_t line = 1, column = 0;
    for (const char ch : text) {
        ++column;
        if (ch == '\n') line += 1, column = 0;
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > maxDepth) break;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Watches the parser build the value: it refuses a list or an object deeper than the limit
// before the parser descends into it (deep values would overflow the stack when copied), and
// counts the values and measures the strings as they come.
class Guard {
public:
    Guard(std::string_view text, const std::string& name, const JsonLimits& limits)
        : text_(text), name_(name), limits_(limits) {}

    bool operator()(int depth, json::parse_event_t event, const json& parsed) {
        using Event = json::parse_event_t;
        if (event == Event::object_end || event == Event::array_end) return true;
        if ((event == Event::object_start || event == Event::array_start) && depth >= limits_.maxDepth)
            throw OverLimit(name_, "lists and objects are nested deeper than " +
                                       std::to_string(limits_.maxDepth) + " levels (at " +
                                       WhereTooDeep(text_, limits_.maxDepth) + ")");
        if (event == Event::key || (event == Event::value && parsed.is_string())) {
            if (parsed.get_ref<const std::string&>().size() > limits_.maxStringBytes)
                throw OverLimit(name_,
                                "a text is longer than " + std::to_string(limits_.maxStringBytes) + " bytes");
        }
        if (event != Event::key && ++values_ > limits_.maxValues)
            throw OverLimit(name_, "more than " + std::to_string(limits_.maxValues) + " values");
        return true;
    }

private:
    std::string_view text_;
    const std::string& name_;
    const JsonLimits& limits_;
    size_t values_ = 0;
};

}  // namespace

json ParseJson(std::string_view text, const std::string& name, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        throw OverLimit(name, "larger than " + std::to_string(limits.maxBytes) + " bytes");
    Guard guard(text, name, limits);
    try {
        return json::parse(text.begin(), text.end(),
                           [&guard](int depth, json::parse_event_t event, json& parsed) {
                               return guard(depth, event, parsed);
                           });
    } catch (const json::exception& e) {
        // Syntax errors, and numbers beyond a double ("1e400"), which throw out_of_range.
        throw JsonError(JsonFault::Invalid, name + ": not valid JSON: " + e.what());
    }
}

json ReadJsonFile(const std::filesystem::path& file, const JsonLimits& limits) {
    std::string text, why;
    switch (ReadFileText(file, text, why, {limits.maxBytes, limits.pipeAllowed})) {
        case FileFault::None:
            break;
        case FileFault::Missing:
            throw JsonError(JsonFault::Missing, why);
        case FileFault::NotRegular:
        case FileFault::Unreadable:
            throw JsonError(JsonFault::Unreadable, why);
    }
    return ParseJson(text, file.string(), limits);
}

bool JsonToFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!FitsFloat<float>(d)) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace hf
