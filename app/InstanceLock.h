#pragma once
// One game per data folder: an advisory lock on a file in the folder, held for as long as the
// run lives. The system releases it when the process ends, however it ends, so a killed game
// never leaves a stale lock behind.
#include <filesystem>
#include <string>

namespace hf {

class InstanceLock {
public:
    static constexpr const char* kFileName = "honey-factory.lock";

    // Takes the lock of `dataDir` (creating the folder and the file when missing), waiting up
    // to `waitSeconds` for a holder to finish. Held() says whether it was taken; Problem()
    // says in one line why not.
    explicit InstanceLock(const std::filesystem::path& dataDir, double waitSeconds = 0);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Where the folder cannot be written the lock falls back to a read-only descriptor of the
    // lock file, or to none when there is no lock file: such a folder's store is only read.
    bool Held() const { return fd_ >= 0 || unlocked_; }
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    bool unlocked_ = false;  // a folder nobody can write here: nothing to keep out
    std::string problem_;
};

}  // namespace hf
