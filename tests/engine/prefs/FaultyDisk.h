#pragma once
// A disk that fails on request, for the store's tests: SQLite's own file system with faults
// that a test switches on and off. While it lives it is SQLite's default, so the store under
// test uses it without knowing. Tests run as root, who may write read-only files and folders
// anyway, so those are simulated here too.
#include <sqlite3.h>

namespace hf::test {

class FaultyDisk {
public:
    struct Faults {
        bool full = false;            // every write of a file fails: no space left
        bool readOnlyFiles = false;   // files open read-only, as a write-protected file does
        bool readOnlyFolder = false;  // no new file (journal, lock file) can be made
    };

    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    Faults faults;

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
};

}  // namespace hf::test
