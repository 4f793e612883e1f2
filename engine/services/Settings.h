#pragma once
// Settings: outside identifiers and tunables with defaults, read from a JSON file in the
// user's config folder and overridable on the command line ("--set key=value").
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace hf {

class Log;

class Settings {
public:
    // Reads a JSON object of strings and numbers. A missing file is no error; a file that is
    // not a JSON object is reported on `log` with its path and ignored. Returns false then.
    bool LoadFile(const std::filesystem::path& file, Log& log);
    // "key=value"; false when there is no '='.
    bool SetFromArgument(std::string_view assignment);
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

    std::string GetString(std::string_view key, std::string_view fallback) const;
    // A value that is not a number is reported once on `log` and the fallback is used.
    float GetFloat(std::string_view key, float fallback, Log& log) const;
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace hf
