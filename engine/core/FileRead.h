#pragma once
// The one way the game opens a file it reads (settings, the remembered window, an import,
// scenes and templates, pictures, console scripts): the open never blocks (a FIFO with no
// writer would hang it), anything but a regular file is refused, no more than a bound is read,
// a signal ends a read that waits, and every problem is one line that names the file.
#include <cstddef>
#include <filesystem>
#include <string>

namespace hf {

enum class FileFault {
    None,
    Missing,     // there is no such file
    NotRegular,  // a folder, a FIFO, a device or a socket
    Unreadable,  // no permission, an input error, a read cut short by a signal
};

struct FileReadOptions {
    // At most this many bytes and one more are read, so that an over-long file is seen to be.
    size_t maxBytes = size_t{4} << 20;
    // A pipe the player handed over on the command line (`--import <(...)`) is read as it
    // arrives; a FIFO found where a file of the game's own should be never is.
    bool pipeAllowed = false;
};

// Reads `file` into `text`. On a fault `text` is empty and `why` is one line starting with the
// file's name.
FileFault ReadFileText(const std::filesystem::path& file, std::string& text, std::string& why,
                       const FileReadOptions& options = {});

}  // namespace hf
