#include "engine/services/Settings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace hf {

bool Settings::LoadFile(const std::filesystem::path& file, Log& log) {
    std::ifstream in(file);
    if (!in) return true;  // no settings file: every default holds
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(ss.str());
    } catch (const nlohmann::json::parse_error& e) {
        log.Error("Settings file " + file.string() + " is not valid JSON (" + e.what() +
                  "); using the defaults");
        return false;
    }
    if (!j.is_object()) {
        log.Error("Settings file " + file.string() + " must hold a JSON object; using the defaults");
        return false;
    }
    for (const auto& [key, v] : j.items()) {
        if (v.is_string())
            values_[key] = v.get<std::string>();
        else if (v.is_number() || v.is_boolean())
            values_[key] = v.dump();
        else
            log.Error("Settings file " + file.string() + ": '" + key +
                      "' must be a string or a number; ignored");
    }
    return true;
}

bool Settings::SetFromArgument(std::string_view assignment) {
    const size_t eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    values_[std::string(assignment.substr(0, eq))] = std::string(assignment.substr(eq + 1));
    return true;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

float Settings::GetFloat(std::string_view key, float fallback, Log& log) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    float v = 0;
    const std::string& s = it->second;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) {
        log.Error("Setting '" + std::string(key) + "' is not a number: \"" + s + "\"; using " +
                  std::to_string(fallback));
        return fallback;
    }
    return v;
}

}  // namespace hf
