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

    bool Held() const { return fd_ >= 0; }
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace hf
