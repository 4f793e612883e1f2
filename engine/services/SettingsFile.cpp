// settings.json: one JSON object of settings, each value checked against its row.
#include <filesystem>
#include <fstream>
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

// The command-line spelling as the row's JSON kind; the value was checked when it was set.
nlohmann::json AsJson(const SettingRow& row, const std::string& text) {
    switch (row.kind) {
        case SettingKind::Bool:
            return text == "true";
        case SettingKind::Int:
        case SettingKind::Float:
            return nlohmann::json::parse(text);
        case SettingKind::Text:
            break;
    }
    return text;
}

}  // namespace

bool Settings::WriteToFile(const SettingRow& row, std::string_view text, std::string& problem) const {
    Settings checked(*this);
    if (const Outcome o = checked.Set(row.key, text); o.status != Status::Ok)
        return problem = o.message, false;
    if (file_.empty()) return problem = "no settings file is in use", false;
    nlohmann::json j = nlohmann::json::object();
    try {
        j = ReadJsonFile(file_);
    } catch (const JsonError& e) {
        if (e.Fault() != JsonFault::Missing)
            return problem = std::string(e.what()) + "; left as it is", false;
    }
    if (!j.is_object()) return problem = file_.string() + " must hold a JSON object; left as it is", false;
    j[std::string(row.key)] = AsJson(row, std::string(checked.Text(row)));
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::path unfinished = file_.string() + ".partial";
    {
        std::ofstream out(unfinished, std::ios::binary | std::ios::trunc);
        out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.flush();
        if (!out) return problem = "cannot write " + file_.string(), false;
    }
    std::filesystem::rename(unfinished, file_, ec);
    if (ec) return problem = "cannot write " + file_.string() + ": " + ec.message(), false;
    return true;
}

bool Settings::LoadFile(const std::filesystem::path& file, Log& log) {
    file_ = file;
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
        if (o.status == Status::Refused && row)
            log.Error(where + ": " + o.message + "; using " + std::string(Text(*row)));
    }
    return true;
}

}  // namespace hf
