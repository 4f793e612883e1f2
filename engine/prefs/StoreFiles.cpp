/*
 * Names, moves and deletes the files around a database by path alone, without opening any of them.
 * New names are built from the store's own path and stay in its folder, so a rename is enough to
 * put a file in place. Files set aside get a time stamp and a search for a free name, while
 * backups have fixed numbers that rotation overwrites. MoveAside and RotateBackups report through
 * the caller's error code; the other helpers drop their errors.
 */
#include "engine/prefs/StoreFiles.h"

#include <ctime>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace hf::store {
namespace fs = std::filesystem;
namespace {

// The text is 16 characters and has no colon, which Windows forbids in file names. It counts whole
// seconds, so two calls can give the same stamp; FreeName then tells them apart.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const fs::path& p) {
    std::error_code ignored;
    return fs::exists(p, ignored);
}

// A name "<file><base>" (or "<file><base>-N") that neither a file nor a companion uses yet.
fs::path FreeName(const fs::path& file, const std::string& base) {
    auto taken = [](const fs::path& p) {
        if (Exists(p)) return true;
        for (const char* suffix : kCompanionSuffixes)
            if (Exists(WithSuffix(p, suffix))) return true;
        return false;
    };
    fs::path name = WithSuffix(file, base);
    // If the plain name is taken, the next tries end in -2, -3 and so on.
    for (int n = 2; taken(name); ++n) name = WithSuffix(file, base + "-" + std::to_string(n));
    return name;
}

}  // namespace

fs::path FreeStampedName(const fs::path& file, const std::string& label) {
    return FreeName(file, label + UtcStamp());
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

fs::path BackupFile(const fs::path& store, int n) {
    return store.parent_path() /
           (store.stem().string() + "-backup-" + std::to_string(n) + store.extension().string());
}

fs::path UnfinishedFile(const fs::path& finalName) {
    return WithSuffix(finalName, ".unfinished");
}

bool AnyBackupExists(const fs::path& store) {
    for (int n = 1; n <= kBackupCount; ++n)
        if (Exists(BackupFile(store, n))) return true;
    return false;
}

fs::path MoveAside(const fs::path& file, std::error_code& ec) {
    fs::path aside = FreeName(file, ".corrupt-" + UtcStamp());  // returned: moved, not copied
    // The store goes first: if this fails, its companions have not moved and the set is still
    // together.
    fs::rename(file, aside, ec);
    if (ec) return {};
    // A companion left behind would be read into the fresh store, so each must move too.
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        if (!Exists(companion)) continue;
        fs::rename(companion, WithSuffix(aside, suffix), ec);
        // The store has moved but this companion has not, so a caller must check `ec` even when
        // the path is not empty.
        if (ec) return aside;
    }
    return aside;
}

void MoveOrphanedCompanionsAside(const fs::path& file) {
    // Chosen once, so that companions of one store still share a base name.
    const fs::path aside = FreeName(file, ".orphaned-" + UtcStamp());
    for (const char* suffix : kCompanionSuffixes) {
        std::error_code ignored;
        if (Exists(WithSuffix(file, suffix)))
            fs::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), ignored);
    }
}

void RemoveWithCompanions(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    for (const char* suffix : kCompanionSuffixes) fs::remove(WithSuffix(file, suffix), ignored);
}

void RotateBackups(const fs::path& store, const fs::path& fresh, std::error_code& ec) {
    // Each rename replaces its target at once, so a crash between two of them loses at most
    // the oldest backup, never the one just made.
    for (int n = kBackupCount - 1; n >= 1; --n) {
        // Runs from old to new, 2 to 3 and then 1 to 2; the other way round, 1 would overwrite 2
        // before it was kept.
        const fs::path from = BackupFile(store, n);
        if (!Exists(from)) continue;
        fs::rename(from, BackupFile(store, n + 1), ec);
        if (ec) return;
    }
    fs::rename(fresh, BackupFile(store, 1), ec);
    // A bare file name has an empty parent path, which cannot be opened, so the current folder
    // stands in.
    if (!ec) SyncFolder(store.parent_path().empty() ? fs::path(".") : store.parent_path());
}

void SyncFolder(const fs::path& folder) {
#ifndef _WIN32
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

}  // namespace hf::store
