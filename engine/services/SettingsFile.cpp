// settings.json: one JSON object of settings, each value checked against its row.
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/JsonReader.h"
#include "engine/services/Settings.h"

namespace hf {
namespace {

// The JSON value as the command line would spell it, when its JSON kind is the row's.
bool SpellAsArgument(const SettingRow& row, const nlohmann::json& v, std::string& text) {
    switch (row.kind) {
        case SettingKind::Bool:
            if (!v.is_boolean()) return false;
            text = v.get<bool>() ? "true" : "false";
            return true;
        case SettingKind::Int:
        case SettingKind::Float:
            if (!v.is_number()) return false;
            text = v.dump();
            return true;
        case SettingKind::Text:
            if (!v.is_string()) return false;
            text = v.get<std::string>();
            return true;
    }
    return false;
}

}  // namespace

bool Settings::LoadFile(const std::filesystem::path& file, Log& log) {
    const std::string where = "Settings file " + file.string();
    nlohmann::json j;
    try {
        // The shared reader: bad syntax, a number beyond a double, a file too large or too
        // deep all arrive as one error that names the file.
        j = ReadJsonFile(file);
    } catch (const JsonError& e) {
        if (e.Fault() == JsonFault::Missing) return true;  // no settings file: every default holds
        log.Error("Settings file " + std::string(e.what()) + "; using the defaults");
        return false;
    }
    if (!j.is_object()) {
        log.Error(where + " must hold a JSON object; using the defaults");
        return false;
    }
    for (const auto& [key, v] : j.items()) {
        const SettingRow* row = table_->Find(key);
        std::string text;
        Outcome o;
        if (row && !SpellAsArgument(*row, v, text))
            o = {Status::Refused,
                 "setting '" + key + "' must be " + SettingWants(*row) + ", not " + v.dump()};
        else
            o = Set(key, text);
        if (o.status == Status::Unknown) log.Error(where + ": " + o.message);
        if (o.status == Status::Refused)
            log.Error(where + ": " + o.message + "; using " + std::string(Text(*row)));
    }
    return true;
}

}  // namespace hf
