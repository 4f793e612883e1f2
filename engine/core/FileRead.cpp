/*
 * Reads a whole file into a string: open without blocking, check the kind of the file, then read
 * in pieces up to the bound. The kind is taken from the open descriptor and not from the path, so
 * the file checked is the one read, even if the path is replaced in between.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hf {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes the file on every way out of the read; it cannot be copied, since two owners would close
// the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileFault ReadFileText(const std::filesystem::path& file, std::string& text, std::string& why,
                       const FileReadOptions& options) {
    text.clear();
    const std::string name = file.string();
    auto fail = [&](FileFault fault, const std::string& what) {
        text.clear();
        why = name + ": " + what;
        return fault;
    };
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        // ENOTDIR means that a folder in the path is really a file, so nothing can exist below it.
        if (errno == ENOENT || errno == ENOTDIR) return fail(FileFault::Missing, "no such file");
        return fail(FileFault::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return fail(FileFault::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
    const bool pipe = S_ISFIFO(st.st_mode) && options.pipeAllowed;
    if (!S_ISREG(st.st_mode) && !pipe)
        return fail(FileFault::NotRegular,
                    std::string("is ") + KindOf(st.st_mode) + ", not a file; not read");
    // A pipe is waited for (its writer is the player's command); a regular file never waits.
    if (pipe) ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    char piece[1 << 16];
    // An over-long file still returns None, with text longer than maxBytes, so the caller has to
    // compare the size. A file of exactly maxBytes gets one more read, which returns 0 and ends
    // the loop.
    while (text.size() <= options.maxBytes) {
        const ssize_t n = ::read(fd.get(), piece, sizeof piece);
        if (n == 0) break;
        if (n < 0) {
            // Retrying here would put a read on a silent pipe back to waiting.
            if (errno == EINTR) return fail(FileFault::Unreadable, "reading was interrupted");
            return fail(FileFault::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
        }
        text.append(piece, static_cast<size_t>(n));
    }
    why.clear();
    return FileFault::None;
}

}  // namespace hf
