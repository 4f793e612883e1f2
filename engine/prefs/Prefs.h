#pragma once
// The persistent key-value store of integers and floats, on SQLite. Reads come from an
// in-memory cache; writes are collected and committed together, in one transaction, at the
// end of the frame (and at quit), so a crash never leaves half a save behind.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace hf {

class Log;

class Prefs {
public:
    using Entry = std::variant<int32_t, float>;

    // Opens or creates the store file (and its folder). A file that is not a database, or is
    // corrupt, is renamed aside (never deleted), reported on `log` with both paths, and the
    // game starts with an empty store at the original path. Never throws for a bad file;
    // if no store can be opened at all, it reports that and keeps the values in memory.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& file, Log& log);
    // A store that lives in memory only (tests, benchmarks).
    static std::unique_ptr<Prefs> InMemory(Log& log);
    ~Prefs();  // commits what is pending
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    float GetFloat(std::string_view key) const { return GetFloat(key, 0.0f); }
    bool HasKey(std::string_view key) const;
    // The stored entry, for the console and tests; nullptr when absent.
    const Entry* Find(std::string_view key) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);

    // Writes every change since the last commit in one transaction; nothing when there are
    // none. On failure the changes stay pending (and are tried again next time) and the
    // error is logged once per distinct message. Returns false on failure.
    bool Commit();
    size_t PendingChanges() const;
    uint64_t TransactionsCommitted() const;  // for tests: one per commit that wrote anything
    const std::filesystem::path& File() const;

private:
    struct Impl;
    explicit Prefs(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hf
