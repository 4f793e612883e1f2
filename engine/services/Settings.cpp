/*
 * Checks the text of settings against declared rows and gives it back as typed values. Rows enter
 * a table through Add, which runs each default through CheckSetting, the same check Set applies to
 * incoming text. Values are kept as text in one plain spelling and parsed again when a getter
 * reads them. Rows must be added before values are set, because Set looks the key up in the table
 * and reports one without a row as unknown.
 */
#include "engine/services/Settings.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Numbers.h"
#include "engine/services/AppServices.h"

namespace hf {
namespace {

// The engine's own rows. Later rows (an update address, service identifiers) go here when
// the engine reads them; rows the game reads are added by the game at start-up.
constexpr std::span<const SettingRow> kEngineRows{};

}  // namespace

bool WebAddressOrEmpty(std::string_view text, std::string& why) {
    if (text.empty() || AppServices::IsWebAddress(text)) return true;
    // Worded to follow "setting 'key' ", which CheckSetting puts in front of a row check's
    // message.
    why = "must be an http or https address, or empty";
    return false;
}

std::string SettingWants(const SettingRow& row) {
    switch (row.kind) {
        case SettingKind::Bool:
            return "true or false";
        case SettingKind::Int:
            return "a whole number from " + ShortestText(row.min) + " to " + ShortestText(row.max);
        case SettingKind::Float:
            return "a number from " + ShortestText(row.min) + " to " + ShortestText(row.max);
        case SettingKind::Text:
            break;
    }
    return "text";
}

namespace {

// A number of the row's kind spelled in all of `text`, within the row's range.
bool ReadNumber(const SettingRow& row, std::string_view text, double& out) {
    if (row.kind == SettingKind::Int) {
        long long whole = 0;
        if (!ParseNumber(text, whole)) return false;
        out = static_cast<double>(whole);
    } else if (!ParseNumber(text, out) || !std::isfinite(out)) {
        return false;
    }
    // Both ends count: with min 0 and max 10, 10 passes and 11 does not. A number row that leaves
    // its range out has 0 to 0 and takes only 0.
    return out >= row.min && out <= row.max;
}

// Returns the row itself so a getter can wrap its argument in the check. Asking for the wrong kind
// is a coding mistake, hence a throw and not a default value.
const SettingRow& CheckedKind(const SettingRow& row, SettingKind kind) {
    if (row.kind != kind)
        throw std::logic_error("setting '" + std::string(row.key) + "' is read as another kind");
    return row;
}

}  // namespace

bool CheckSetting(const SettingRow& row, std::string_view text, std::string& plain, std::string& why) {
    bool fits = true;
    if (row.kind == SettingKind::Bool) {
        fits = text == "true" || text == "false";
        plain = text;
    } else if (row.kind == SettingKind::Text) {
        plain = text;
    } else {
        double v = 0;
        fits = ReadNumber(row, text, v);
        // Number to text again gives equal values one spelling, and that spelling is what the
        // row's own check sees and Set stores.
        if (fits) plain = ShortestText(v);
    }
    if (!fits) {
        why = "setting '" + std::string(row.key) + "' must be " + SettingWants(row) + ", not '" +
              std::string(text) + "'";
        return false;
    }
    std::string rule;
    if (row.check && !row.check(plain, rule)) {
        why = "setting '" + std::string(row.key) + "' " + rule;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the table

SettingsTable::SettingsTable() {
    Add(kEngineRows);
}

// Copies the rows, but their key, fallback and help are views, so the text behind them must
// outlive the table. Rows ahead of one that throws stay added.
void SettingsTable::Add(std::span<const SettingRow> rows) {
    for (const SettingRow& row : rows) {
        if (Find(row.key)) throw std::logic_error("setting '" + std::string(row.key) + "' is declared twice");
        // GetInt parses into an int, while ReadNumber accepts whatever the range allows, so the
        // range itself has to fit an int.
        if (row.kind == SettingKind::Int &&
            (row.min < std::numeric_limits<int>::min() || row.max > std::numeric_limits<int>::max()))
            throw std::logic_error("setting '" + std::string(row.key) + "' reaches beyond an int");
        std::string plain, why;
        // The message in `why` starts with "setting 'key'", so the two parts join into one
        // sentence.
        if (!CheckSetting(row, row.fallback, plain, why)) throw std::logic_error("the default of " + why);
        rows_.push_back(row);
    }
}

// The pointer leads into rows_, so a later Add can invalidate it when the vector grows.
const SettingRow* SettingsTable::Find(std::string_view key) const {
    for (const SettingRow& row : rows_)
        if (row.key == key) return &row;
    return nullptr;
}

std::string SettingsTable::Describe() const {
    size_t width = 0;
    for (const SettingRow& row : rows_) width = std::max(width, row.key.size());
    std::string out;
    for (const SettingRow& row : rows_) {
        // Pads keys to the longest plus two spaces: if the longest has 15 characters, a key of 4
        // gets 13 spaces.
        out += "  " + std::string(row.key) + std::string(width + 2 - row.key.size(), ' ') +
               SettingWants(row) + ", default " + std::string(row.fallback.empty() ? "none" : row.fallback) +
               ": " + std::string(row.help) + "\n";
    }
    return out;
}

SettingsTable& SettingRows() {
    // Built on the first call, so it can be used during static initialisation whatever the order
    // of the source files.
    static SettingsTable table;
    return table;
}

// ---------------------------------------------------------------- values

Settings::Outcome Settings::Set(std::string_view key, std::string_view text) {
    const SettingRow* row = table_->Find(key);
    if (!row) return {Status::Unknown, "unknown setting '" + std::string(key) + "' ignored"};
    std::string plain, why;
    if (!CheckSetting(*row, text, plain, why)) return {Status::Refused, why};
    // Reached only after the check passed, so a refused text leaves an earlier value in force.
    values_[std::string(key)] = std::move(plain);
    return {};
}

Settings::Outcome Settings::SetFromArgument(std::string_view assignment) {
    const size_t eq = assignment.find('=');
    // Splits at the first '=', so "a=b=c" sets key "a" to "b=c", and "a=" passes an empty text on
    // to the row's check.
    if (eq == std::string_view::npos || eq == 0)
        return {Status::Refused, "--set takes KEY=VALUE, not '" + std::string(assignment) + "'"};
    return Set(assignment.substr(0, eq), assignment.substr(eq + 1));
}

std::string_view Settings::Text(const SettingRow& row) const {
    // The map's transparent comparison finds a string_view without building a string. The result
    // points into values_ or at the row's default, so it must not be kept across a later Set.
    auto it = values_.find(row.key);
    return it == values_.end() ? row.fallback : std::string_view(it->second);
}

bool Settings::GetBool(const SettingRow& row) const {
    return Text(CheckedKind(row, SettingKind::Bool)) == "true";
}

int Settings::GetInt(const SettingRow& row) const {
    int v = 0;
    ParseNumber(Text(CheckedKind(row, SettingKind::Int)), v);  // checked against the row when set
    return v;
}

float Settings::GetFloat(const SettingRow& row) const {
    float v = 0;
    ParseNumber(Text(CheckedKind(row, SettingKind::Float)), v);
    return v;
}

std::string Settings::GetString(const SettingRow& row) const {
    return std::string(Text(CheckedKind(row, SettingKind::Text)));
}

}  // namespace hf
