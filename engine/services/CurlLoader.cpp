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
#include <cstdint>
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
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
    CURLMcode (*multiAdd)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemove)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
    CURLMcode (*multiPoll)(CURLM*, curl_waitfd*, unsigned int, int, int*) = nullptr;
    CURLMcode (*multiWakeup)(CURLM*) = nullptr;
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
                      Bind(library, "curl_easy_strerror", curl.easyStrerror) &&
                      Bind(library, "curl_multi_init", curl.multiInit) &&
                      Bind(library, "curl_multi_cleanup", curl.multiCleanup) &&
                      Bind(library, "curl_multi_add_handle", curl.multiAdd) &&
                      Bind(library, "curl_multi_remove_handle", curl.multiRemove) &&
                      Bind(library, "curl_multi_perform", curl.multiPerform) &&
                      Bind(library, "curl_multi_info_read", curl.multiInfoRead) &&
                      Bind(library, "curl_multi_poll", curl.multiPoll) &&
                      Bind(library, "curl_multi_wakeup", curl.multiWakeup);
        // The TLS library came in with libcurl. Told before libcurl's set-up not to tear
        // itself down at exit, a transfer that outlived its bounded stop (reading the
        // certificate store cannot be cut short) does not run on in freed state while the
        // process exits. A libcurl on another TLS library has no such function to call.
        int (*initCrypto)(uint64_t, const void*) = nullptr;
        constexpr uint64_t kNoAtExit = 0x00080000L;  // OPENSSL_INIT_NO_ATEXIT
        if (curl.loaded && Bind(library, "OPENSSL_init_crypto", initCrypto)) initCrypto(kNoAtExit, nullptr);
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
    // curl_off_t is a long on this machine, not on every one: the two branches stay apart.
    if (option < CURLOPTTYPE_OBJECTPOINT)
        code = Curl().easySetopt(curl, option, va_arg(args, long));  // NOLINT(bugprone-branch-clone)
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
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

CURLM* curl_multi_init() {
    return Curl().loaded ? Curl().multiInit() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    return multi && Curl().loaded ? Curl().multiCleanup(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
    return Curl().loaded ? Curl().multiAdd(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
    return Curl().loaded ? Curl().multiRemove(multi, curl) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    return Curl().loaded ? Curl().multiPerform(multi, running) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
    return Curl().loaded ? Curl().multiInfoRead(multi, queued) : nullptr;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs,
                          int* ready) {
    return Curl().loaded ? Curl().multiPoll(multi, extra, extraCount, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
    return Curl().loaded ? Curl().multiWakeup(multi) : CURLM_BAD_HANDLE;
}

}  // extern "C"
