// libcurl, and the TLS stack under it, are loaded when the first transfer starts rather than
// with the game: most runs never check for an update, and the two cost megabytes of memory.
// The few libcurl functions the HTTP client calls are defined here and forward to the library
// once it is loaded; the client itself calls them as usual. When the library cannot be
// loaded, the global set-up fails and no transfer starts (the client reports that).
// The functions themselves are defined here, not the header's type-checking macros of them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

namespace {

struct CurlLibrary {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    bool loaded = false;
};

template <class F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const CurlLibrary& Curl() {
    static CurlLibrary curl;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = nullptr;
        for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"})
            if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
        if (!library) return;
        // Never closed: libcurl's threads and TLS state may outlive any one transfer.
        curl.loaded = Bind(library, "curl_global_init", curl.globalInit) &&
                      Bind(library, "curl_easy_init", curl.easyInit) &&
                      Bind(library, "curl_easy_cleanup", curl.easyCleanup) &&
                      Bind(library, "curl_easy_perform", curl.easyPerform) &&
                      Bind(library, "curl_easy_setopt", curl.easySetopt) &&
                      Bind(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                      Bind(library, "curl_easy_strerror", curl.easyStrerror);
    });
    return curl;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    return Curl().loaded ? Curl().globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    return Curl().loaded ? Curl().easyInit() : nullptr;
}

void curl_easy_cleanup(CURL* curl) {
    if (curl && Curl().loaded) Curl().easyCleanup(curl);
}

CURLcode curl_easy_perform(CURL* curl) {
    return Curl().loaded ? Curl().easyPerform(curl) : CURLE_FAILED_INIT;
}

// An option's value is a long, a pointer (data or function) or a curl_off_t, by the option's
// number range, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    if (!Curl().loaded) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode code;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        code = Curl().easySetopt(curl, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_OFF_T)
        code = Curl().easySetopt(curl, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_BLOB)
        code = Curl().easySetopt(curl, option, va_arg(args, curl_off_t));
    else
        code = Curl().easySetopt(curl, option, va_arg(args, void*));
    va_end(args);
    return code;
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    if (!Curl().loaded) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return Curl().easyGetinfo(curl, info, out);
}

const char* curl_easy_strerror(CURLcode code) {
    return Curl().loaded ? Curl().easyStrerror(code) : "libcurl could not be loaded";
}

}  // extern "C"
