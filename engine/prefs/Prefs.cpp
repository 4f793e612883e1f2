// Placeholder kept in memory only; the SQLite store replaces it.
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

namespace hf {

struct Prefs::Impl {
    std::map<std::string, Entry, std::less<>> cache;
    std::filesystem::path file;
    size_t pending = 0;
    uint64_t commits = 0;
};

Prefs::Prefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Prefs::~Prefs() = default;
std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& file, Log&) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    return std::unique_ptr<Prefs>(new Prefs(std::move(impl)));
}
std::unique_ptr<Prefs> Prefs::InMemory(Log&) { return std::unique_ptr<Prefs>(new Prefs(std::make_unique<Impl>())); }
const Prefs::Entry* Prefs::Find(std::string_view key) const {
    auto it = impl_->cache.find(key);
    return it == impl_->cache.end() ? nullptr : &it->second;
}
int32_t Prefs::GetInt(std::string_view key, int32_t d) const {
    const Entry* e = Find(key);
    return e && std::holds_alternative<int32_t>(*e) ? std::get<int32_t>(*e) : d;
}
float Prefs::GetFloat(std::string_view key, float d) const {
    const Entry* e = Find(key);
    return e && std::holds_alternative<float>(*e) ? std::get<float>(*e) : d;
}
bool Prefs::HasKey(std::string_view key) const { return Find(key) != nullptr; }
void Prefs::SetInt(std::string_view key, int32_t v) {
    impl_->cache[std::string(key)] = v;
    ++impl_->pending;
}
void Prefs::SetFloat(std::string_view key, float v) {
    impl_->cache[std::string(key)] = v;
    ++impl_->pending;
}
void Prefs::DeleteKey(std::string_view key) {
    auto it = impl_->cache.find(key);
    if (it != impl_->cache.end()) impl_->cache.erase(it);
}
bool Prefs::Commit() {
    if (impl_->pending) ++impl_->commits;
    impl_->pending = 0;
    return true;
}
size_t Prefs::PendingChanges() const { return impl_->pending; }
uint64_t Prefs::TransactionsCommitted() const { return impl_->commits; }
const std::filesystem::path& Prefs::File() const { return impl_->file; }

}  // namespace hf
