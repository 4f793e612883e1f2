#pragma once
// The persistent key-value store of integers and floats, on SQLite. Reads come from an
// in-memory cache; writes are collected and committed together, in one transaction, at the
// end of the frame (and at quit), so a crash never leaves half a save behind. Backups of the
// store sit beside it (see StoreFiles.h); opening never loses readable progress (OpenStore.h).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace hf {

class Log;
class StoreTables;

class Prefs {
public:
    using Entry = std::variant<int32_t, float>;

    // Opens or creates the store file (and its folder). A file that is not a database, or is
    // corrupt, is renamed aside (never deleted), reported on `log` with both paths, and the
    // newest good backup takes its place (or, with none, an empty store). A store that can be
    // read but not written is read and never written. Never throws for a bad file; if no store
    // can be opened at all, it reports that and keeps the values in memory. Whenever progress
    // cannot be saved, the log's notice "progress" says so on screen.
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
    // Changes whenever a stored value does: a reader that keeps what it read need look again
    // only when this has moved.
    uint64_t Revision() const;
    // The stored entry, for the console and tests; nullptr when absent.
    const Entry* Find(std::string_view key) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void Delete(std::string_view key) { DeleteKey(key); }

    // Copies the store, with what is pending committed first, into the newest of three rotated
    // backups beside it. False (and one log line per kind of failure) when it cannot; a store
    // that is not written (read-only, in memory) is not backed up and this returns true.
    bool BackUp();
    // Every change so far is in the file (or the store lives in memory by design). False for a
    // store opened read-only or kept in memory after a failure, and after a failed commit.
    bool Healthy() const;
    // Why progress is not being saved, for the player; empty when Healthy().
    std::string Problem() const;
    // False when this run never writes the file (read-only, or in memory after a failure).
    bool CanSave() const;

    // Writes every change since the last commit in one transaction; nothing when there are
    // none. On failure the changes stay pending (and are tried again next time), the error is
    // logged (the first of a run of failures at once, then at most every 10 seconds) and shown
    // as the notice "progress" until a commit succeeds. Returns false on failure. A store
    // that cannot save keeps its changes in memory only and returns true.
    bool Commit();
    // The window's frames hand their writes to a writer thread instead (still one transaction
    // per commit, with full sync), so no frame waits for the disk: Commit returns at once, a
    // batch handed over while the previous one is still being written waits for the next
    // commit, and a failure is reported (and its changes taken back as pending) by the first
    // commit after it. Without threads this does nothing. Off by default: a console script
    // or a test expects a commit that returned to be on disk.
    void CommitInBackground(bool on);
    // Commits what is pending and waits until every change is written (or has failed): the
    // quit's final save. The same as Commit when nothing is written in the background.
    bool Flush();
    size_t PendingChanges() const;

    // Tables of their own written in the same transactions as the keys (StoreTables.h). The
    // tables must be detached before they go; the store is not written for them when it
    // cannot save.
    void Attach(StoreTables& tables);
    void Detach(StoreTables& tables);
    // The open connection of a store that writes its file, for attached tables to create and
    // read their rows at start; nullptr for a store in memory or one that cannot be written.
    sqlite3* Connection() const;
    uint64_t TransactionsCommitted() const;  // for tests: one per commit that wrote anything
    const std::filesystem::path& File() const;

private:
    struct Impl;
    explicit Prefs(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hf
