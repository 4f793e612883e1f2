// The store: the cache the game reads, the changes of the frame, and what it tells the player
// when saving does not work. The file's layout is in StoreLayout.h, the opening in OpenStore.h.
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/prefs/CommitWriter.h"
#include "engine/prefs/OpenStore.h"
#include "engine/prefs/StoreFiles.h"
#include "engine/prefs/StoreTables.h"

namespace hf {
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
// A failure that lasts (a full disk) is repeated in the log at most this often.
constexpr auto kFailureReportInterval = std::chrono::seconds(10);
// Failure, recovery and a failed opening all use this one source, so a successful commit can take
// down the notice an earlier failure put up.
constexpr const char* kNoticeSource = "progress";

// Equal to the bit: -0 is not 0, and a NaN is what it is.
bool SameBits(const Prefs::Entry& a, const Prefs::Entry& b) {
    // The kind counts as part of the value: a key going from the integer 1 to the float 1.0 is a
    // change and is written.
    if (a.index() != b.index()) return false;
    if (const auto* i = std::get_if<int32_t>(&a)) return *i == std::get<int32_t>(b);
    return BitsOf(std::get<float>(a)) == BitsOf(std::get<float>(b));
}

}  // namespace

struct Prefs::Impl {
    Impl(Log& log, fs::path file) : log(log), file(std::move(file)) {}

    void Set(std::string_view key, Entry entry) {
        // A value the file already holds is not written again: a save of unchanged progress
        // costs no transaction.
        const auto it = cache.find(key);
        if (it != cache.end() && SameBits(it->second, entry) && pending.find(key) == pending.end()) return;
        ++revision;
        cache.insert_or_assign(std::string(key), entry);
        pending.insert_or_assign(std::string(key), entry);
    }
    std::string Label() const { return "Saved progress at " + file.string(); }

    void ReportFailure(const std::string& error);
    void ReportRecovery();

    Log& log;
    fs::path file;
    store::Cache cache;
    store::Changes pending;
    std::unique_ptr<store::Database> db;  // null: the values live in memory only
    bool inMemoryByDesign = false;
    std::string cannotSave;  // why this run never writes the file
    uint64_t commits = 0;
    uint64_t revision = 0;
    // The current run of failed commits.
    uint64_t failures = 0, failuresSinceLine = 0;
    std::string lastError;
    Clock::time_point lastLine;
    std::set<std::string> backupErrors;  // each kind logged once
    std::vector<StoreTables*> tables;    // attached, written with the keys
    // Declared after the connection, so that it ends (and finishes its batch) first.
    std::unique_ptr<store::CommitWriter> writer;
    bool handedOver = false;  // a batch went to the writer and its outcome is not taken yet

    // The writer's last batch: a failure puts its changes back under the keys that have not
    // changed since, so they are written with the next commit. False when it failed.
    bool TakeOutcome();
    // The writer is done and its outcome taken: the connection is the frame's again.
    bool WaitForWriter() {
        if (!writer) return true;
        writer->Wait();
        return TakeOutcome();
    }
    bool WriteNow();

    // Attached tables track their own changes, which `pending` does not show, so Commit has to ask
    // them.
    bool TablesChanged() const {
        return std::any_of(tables.begin(), tables.end(),
                           [](const StoreTables* t) { return t->HasChanges(); });
    }
};

bool Prefs::Impl::TakeOutcome() {
    if (!handedOver) return failures == 0;
    std::optional<store::CommitWriter::Outcome> out = writer->TakeOutcome();
    if (!out) return failures == 0;
    handedOver = false;
    if (out->error.empty()) {
        ReportRecovery();
        ++commits;
        return true;
    }
    for (auto& [key, change] : out->batch)
        if (pending.find(key) == pending.end()) pending.emplace(key, change);
    ReportFailure(out->error);
    return false;
}

bool Prefs::Impl::WriteNow() {
    if (pending.empty() && !TablesChanged()) return true;
    if (db) {
        try {
            db->Write(pending, [this](sqlite3* c) {
                for (StoreTables* t : tables)
                    if (t->HasChanges()) t->WriteChanges(c);
            });
        } catch (const store::SqlError& e) {
            ReportFailure(store::PlainReason(e) + ": " + e.what());
            return false;
        }
        ReportRecovery();
    }
    // Tables of a store that cannot save keep their rows in memory, as the keys do.
    if (db)
        for (StoreTables* t : tables) t->ChangesWritten();
    pending.clear();
    ++commits;
    return true;
}

// Counts a failed commit and limits the log lines, while the notice is renewed each time. With
// failures at 0, 3, 6 and 10 seconds, the first is logged at once, the next two are only counted,
// and the last logs "3 failed saves since the last report".
void Prefs::Impl::ReportFailure(const std::string& error) {
    ++failures;
    ++failuresSinceLine;
    lastError = error;
    const Clock::time_point now = Clock::now();
    if (failures == 1 || now - lastLine >= kFailureReportInterval) {
        std::string line = Label() + " could not be written (" + error +
                           "); the changes are kept and written at the next save";
        if (failures > 1)
            line += " (" + std::to_string(failuresSinceLine) + " failed saves since the last report)";
        log.Error(line);
        lastLine = now;
        failuresSinceLine = 0;
    }
    log.SetNotice(kNoticeSource, "Progress could not be saved (" + error + "); trying again");
}

void Prefs::Impl::ReportRecovery() {
    // Commit calls this after each successful write, so without a preceding failure it must stay
    // silent.
    if (failures == 0) return;
    log.Info(Label() + " is written again after " + std::to_string(failures) + " failed saves");
    log.SetNotice(kNoticeSource, "");
    failures = failuresSinceLine = 0;
    lastError.clear();
}

Prefs::Prefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Prefs::~Prefs() {
    if (impl_) Flush();
}

std::unique_ptr<Prefs> Prefs::Open(const fs::path& file, Log& log) {
    auto impl = std::make_unique<Impl>(log, file);
    store::OpenedStore opened = store::OpenStore(file, log);
    impl->db = std::move(opened.db);
    impl->cache = std::move(opened.entries);
    impl->cannotSave = std::move(opened.cannotSave);
    if (!impl->db) {
        // Problem() and the notice quote this text, so it must not stay empty when there is no
        // database.
        if (impl->cannotSave.empty()) impl->cannotSave = "the store cannot be written";
        log.SetNotice(kNoticeSource, "Progress cannot be saved: " + impl->cannotSave);
    }
    return std::unique_ptr<Prefs>(new Prefs(std::move(impl)));
}

std::unique_ptr<Prefs> Prefs::InMemory(Log& log) {
    auto impl = std::make_unique<Impl>(log, fs::path());
    // Makes Healthy() and CanSave() true although `db` is null.
    impl->inMemoryByDesign = true;
    return std::unique_ptr<Prefs>(new Prefs(std::move(impl)));
}

const Prefs::Entry* Prefs::Find(std::string_view key) const {
    const auto it = impl_->cache.find(key);
    // The pointer leads into the cache itself, so it must not be kept past a deletion of that key.
    return it == impl_->cache.end() ? nullptr : &it->second;
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
    const Entry* e = Find(key);
    // Kinds are not converted: a key stored as the float 2.0 gives the default here, just as an
    // integer does in GetFloat.
    return e && std::holds_alternative<int32_t>(*e) ? std::get<int32_t>(*e) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* e = Find(key);
    return e && std::holds_alternative<float>(*e) ? std::get<float>(*e) : defaultValue;
}

bool Prefs::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    impl_->Set(key, Entry{value});
}

void Prefs::SetFloat(std::string_view key, float value) {
    impl_->Set(key, Entry{value});
}

void Prefs::DeleteKey(std::string_view key) {
    const auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return;  // neither stored nor pending
    impl_->cache.erase(it);
    ++impl_->revision;
    impl_->pending.insert_or_assign(std::string(key), std::nullopt);
}

bool Prefs::Commit() {
    Impl& m = *impl_;
    if (!m.writer) return m.WriteNow();
    bool ok = m.TakeOutcome();
    // The tables write inside the transaction on the connection itself: in the frame, after
    // the writer is done (they change rarely: a game-services event).
    if (m.TablesChanged()) return m.WaitForWriter() && m.WriteNow();
    if (m.pending.empty() || m.handedOver) return ok;  // the writer's batch first
    m.writer->Submit(std::move(m.pending));
    m.pending.clear();
    m.handedOver = true;
    return ok;
}

bool Prefs::Flush() {
    Impl& m = *impl_;
    // A batch that failed is pending again and gets one more try here.
    m.WaitForWriter();
    return m.WriteNow();
}

void Prefs::CommitInBackground(bool on) {
    Impl& m = *impl_;
    if (!on || !kThreads || !m.db) {
        m.WaitForWriter();
        m.writer.reset();
        return;
    }
    if (!m.writer) m.writer = std::make_unique<store::CommitWriter>(*m.db);
}

bool Prefs::BackUp() {
    Impl& m = *impl_;
    if (!m.db) return true;
    Flush();
    const fs::path unfinished = store::UnfinishedFile(store::BackupFile(m.file, 1));
    std::string error;
    try {
        m.db->CopyTo(unfinished);
        std::error_code ec;
        store::RotateBackups(m.file, unfinished, ec);
        if (!ec) return true;
        error = ec.message();
    } catch (const store::SqlError& e) {
        error = store::PlainReason(e) + ": " + e.what();
    }
    store::RemoveWithCompanions(unfinished);
    if (m.backupErrors.insert(error).second)
        m.log.Error(m.Label() + " could not be backed up (" + error + "); the older backups are kept");
    return false;
}

bool Prefs::Healthy() const {
    return impl_->inMemoryByDesign || (impl_->db && impl_->failures == 0);
}

bool Prefs::CanSave() const {
    // Tells whether this run can write at all, not whether the last commit worked: after a failed
    // commit on a full disk this is still true while Healthy() is false.
    return impl_->inMemoryByDesign || impl_->db != nullptr;
}

std::string Prefs::Problem() const {
    if (Healthy()) return {};
    // Without a database no commit can fail, so `lastError` would be empty; the reason from the
    // opening is used instead.
    if (!impl_->db) return impl_->Label() + " cannot be written: " + impl_->cannotSave;
    return impl_->Label() + " could not be written: " + impl_->lastError;
}

void Prefs::Attach(StoreTables& tables) {
    // A table attached twice would be asked to write its rows twice in one transaction.
    if (std::find(impl_->tables.begin(), impl_->tables.end(), &tables) == impl_->tables.end())
        impl_->tables.push_back(&tables);
}

void Prefs::Detach(StoreTables& tables) {
    std::erase(impl_->tables, &tables);
}

sqlite3* Prefs::Connection() const {
    impl_->WaitForWriter();
    return impl_->db ? impl_->db->Connection() : nullptr;
}

size_t Prefs::PendingChanges() const {
    return impl_->pending.size();
}
uint64_t Prefs::Revision() const {
    return impl_->revision;
}
uint64_t Prefs::TransactionsCommitted() const {
    return impl_->commits;
}
const fs::path& Prefs::File() const {
    return impl_->file;
}

}  // namespace hf
