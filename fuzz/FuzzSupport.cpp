/*
 * Gives the fuzz harnesses their shared set-up: a per-process folder made on first use, input
 * bytes as files or text, one-time type registration and runtime options.
 */
#include "fuzz/FuzzSupport.h"

#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/EngineTypes.h"
#include "engine/scene/Schema.h"
#include "game/GameTypes.h"

namespace hf::fuzz {

namespace fs = std::filesystem;

namespace {

struct ScratchFolder {
    fs::path dir;
    ScratchFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        dir = base / ("hf-fuzz-" + std::to_string(::getpid()));
        // A killed process leaves its folder behind and a later one can get the same id, so stale
        // files go first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ScratchFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        fs::remove_all(dir, ec);
    }
};

}  // namespace

const fs::path& Scratch() {
    static const ScratchFolder folder;
    return folder.dir;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The view copies nothing and has no terminating zero; it is valid only while `data` is.
std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void RegisterAllTypes() {
    static const bool once = [] {
        RegisterEngineTypes(Types());
        RegisterGameTypes(Types());
        return true;
    }();
    (void)once;
}

RuntimeOptions QuietOptions(const fs::path& assets) {
    RuntimeOptions o;
    o.assets = assets;
    o.echoLog = false;
    return o;
}

}  // namespace hf::fuzz
