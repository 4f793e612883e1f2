#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace hf {
namespace {

bool CannotWrite(int error) {
    return error == EACCES || error == EROFS || error == EPERM;
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& dataDir, double waitSeconds) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / kFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0 && CannotWrite(errno)) {
        // A folder this user cannot write: its store is played and never saved, so the lock
        // only has to keep out a copy that could write. flock takes a read-only descriptor;
        // with no lock file there at all, no copy can take one either and none is needed.
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd_ < 0 && (errno == ENOENT || CannotWrite(errno))) {
            unlocked_ = true;
            return;
        }
    }
    if (fd_ < 0) {
        problem_ = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return;
    }
    // flock belongs to the open file: a second open, even in this process, is refused too.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    int error = 0;
    while (true) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        error = errno;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(fd_);
    fd_ = -1;
    problem_ = error == EWOULDBLOCK
                   ? "another copy of the game is running on the data folder " + dataDir.string()
                   : "cannot lock " + file.string() + ": " + std::strerror(error);
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace hf
