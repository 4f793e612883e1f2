#include "engine/services/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace hf {

bool AppServices::IsWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view p) {
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;  // no spaces or controls
    return true;
}

bool AppServices::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        log_.Error("Refused to open an address that is not http or https: " + std::string(url));
        return false;
    }
    if (!openerEnabled_) {
        log_.Info("Open address: " + std::string(url));
        return true;
    }
    std::string arg(url);
    char opener[] = "xdg-open";
    char* argv[] = {opener, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log_.Error("Could not start xdg-open to open " + arg);
        return false;
    }
    // xdg-open hands the address to the browser and returns; reap it so no zombie stays.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace hf
