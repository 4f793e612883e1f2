/*
 * Answers the application-level requests that need the platform: the time, opening a web address,
 * and passing files to or from the player. An address goes through IsWebAddress first, then either
 * to the log or to OpenInBrowser, whose two versions are chosen at build time. File hand-over does
 * work only in an Emscripten build; elsewhere OfferFile does nothing and PickFile returns false at
 * once.
 */
#include "engine/services/AppServices.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace hf {
namespace {

#ifdef __EMSCRIPTEN__
// In a page: a new tab, cut off from this one.
EM_JS(void, OpenTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

bool OpenInBrowser(const std::string& url) {
    OpenTab(url.c_str());
    return true;
}
EM_JS(void, DownloadFromPage, (const char* path), { Module.hfDownload(UTF8ToString(path)); });
EM_JS(void, PickFileInPage, (const char* path), { Module.hfPickFile(UTF8ToString(path)); });
#else
// xdg-open hands the address to the browser and returns; it is reaped so no zombie stays.
bool OpenInBrowser(std::string url) {
    // The argument list takes writable char pointers, hence the local array and the address taken
    // by value.
    char opener[] = "xdg-open";
    char* argv[] = {opener, url.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means the opener started; its exit status is collected by the thread above and dropped.
    return true;
}
#endif

}  // namespace

int64_t AppServices::WallClockSeconds() const {
    if (!systemClock_) return ownClock_;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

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

void AppServices::OfferFile(const std::filesystem::path& file) {
#ifdef __EMSCRIPTEN__
    DownloadFromPage(file.c_str());
#else
    (void)file;
#endif
}

bool AppServices::PickFile(const std::filesystem::path& file) {
#ifdef __EMSCRIPTEN__
    if (filePicked_) {
        // The flag is used up here, so the next request opens the picker again.
        filePicked_ = false;
        return false;
    }
    PickFileInPage(file.c_str());
    return true;
#else
    (void)file;
    return false;
#endif
}

bool AppServices::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        log_.Error("Refused to open an address that is not http or https: " + std::string(url));
        return false;
    }
    // Checked after the address, so a run with opening off still refuses the same addresses; a
    // logged one counts as opened.
    if (!openerEnabled_) {
        log_.Info("Open address: " + std::string(url));
        return true;
    }
    if (!OpenInBrowser(std::string(url))) {
        log_.Error("Could not start xdg-open to open " + std::string(url));
        return false;
    }
    return true;
}

}  // namespace hf
