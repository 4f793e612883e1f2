#pragma once
// Settings: outside identifiers and tunables. Each one is declared once, as a row (key, kind,
// default, range, one line of help); the rows of a run form one table, which `--help` prints
// and against which every value from settings.json or "--set key=value" is checked. The
// engine's rows are in the table from the start; the game adds its own at start-up.
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Log;

enum class SettingKind { Bool, Int, Float, Text };

struct SettingRow {
    std::string_view key;
    SettingKind kind = SettingKind::Text;
    std::string_view fallback;  // the default, written as it would be on the command line
    double min = 0, max = 0;    // numbers: the closed range a value must lie in
    std::string_view help;      // one line for --help
    // A further check of a value that fits the kind and range (an identifier's spelling, a
    // number's floor), given its plain spelling; false with `why` saying what the value must
    // be, as in "must not be empty". nullptr: none.
    bool (*check)(std::string_view text, std::string& why) = nullptr;
};

class SettingsTable {
public:
    SettingsTable();  // the engine's rows
    // A key declared twice is a mistake in the code: throws std::logic_error.
    void Add(std::span<const SettingRow> rows);
    const SettingRow* Find(std::string_view key) const;
    const std::vector<SettingRow>& Rows() const { return rows_; }
    // One line a row ("  autosaveSeconds  number 0 to 86400, default 30: ..."), for --help.
    std::string Describe() const;

private:
    std::vector<SettingRow> rows_;
};

// The process's table, as Types() is the process's component types.
SettingsTable& SettingRows();

class Settings {
public:
    explicit Settings(const SettingsTable& table = SettingRows()) : table_(&table) {}

    enum class Status { Ok, Unknown, Refused };
    struct Outcome {
        Status status = Status::Ok;
        std::string message;  // one line saying what is wrong, empty when Ok
    };
    // Checks `text` against the key's row and keeps the value. An unknown key, or a value
    // of the wrong kind or out of range, is not kept (the default stays in force).
    Outcome Set(std::string_view key, std::string_view text);
    // "key=value", as given to --set.
    Outcome SetFromArgument(std::string_view assignment);
    // Reads a JSON object of settings. A missing file is no error. Every problem is one line
    // on `log` naming the file (and the key): a file that is not a JSON object is ignored
    // whole (returns false), an unknown key or a value that does not fit is ignored alone.
    bool LoadFile(const std::filesystem::path& file, Log& log);
    // The file LoadFile read (or found missing); empty when none was loaded.
    const std::filesystem::path& File() const { return file_; }
    // Writes `text` for the row into File(), beside the other keys there, so the next start
    // reads it; the value in force in this run stays. False with `problem` when the value does
    // not fit the row, when no file is in use, when the file holds something other than a
    // JSON object (it is left as it is), or when it cannot be written.
    bool WriteToFile(const SettingRow& row, std::string_view text, std::string& problem) const;

    // The value in force: the one set, else the row's default. A row need not be in the
    // table to be read, so a part of the game reads its own row without asking who
    // registered it.
    bool GetBool(const SettingRow& row) const;
    int GetInt(const SettingRow& row) const;
    float GetFloat(const SettingRow& row) const;
    std::string GetString(const SettingRow& row) const;
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }

private:
    std::string_view Text(const SettingRow& row) const;
    const SettingsTable* table_;
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;  // checked, in their plain spelling
};

// A row's check for an address the game may open or fetch: empty, or http or https.
bool WebAddressOrEmpty(std::string_view text, std::string& why);

// What a row takes, for messages and --help: "a number from 0 to 86400", "true or false".
std::string SettingWants(const SettingRow& row);
// Checks `text` against `row`. True with the value's plain spelling in `plain` ("30" for
// "30.0"); false with `why` saying what the row wants.
bool CheckSetting(const SettingRow& row, std::string_view text, std::string& plain, std::string& why);

}  // namespace hf
