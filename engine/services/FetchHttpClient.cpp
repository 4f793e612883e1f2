// The browser's HTTP client: the page's own fetch, which runs beside the page's loop and calls
// back on the main thread, so a transfer is polled as the desktop's is. The browser follows
// redirects itself, to http and https addresses only; the caps on size are checked here.
#include <emscripten/fetch.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/services/HttpClient.h"

namespace hf {
namespace {

class FetchTransfer final : public HttpTransfer {
public:
    explicit FetchTransfer(const HttpRequest& request) : maxBody_(request.maxBody) {
        if (request.url.rfind("http://", 0) != 0 && request.url.rfind("https://", 0) != 0) {
            Fail("only http and https addresses are fetched");
            return;
        }
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds) * 1000;
        attr.userData = this;
        attr.onsuccess = &FetchTransfer::Finished;
        attr.onerror = &FetchTransfer::Finished;
        fetch_ = emscripten_fetch(&attr, request.url.c_str());
        if (!fetch_) Fail("the browser refused the request");
    }
    // Stops a transfer still running. Closing one in flight calls its error handler from
    // inside the close, so the handler is told first that this transfer is gone.
    ~FetchTransfer() override {
        if (!fetch_) return;
        emscripten_fetch_t* running = std::exchange(fetch_, nullptr);
        running->userData = nullptr;
        emscripten_fetch_close(running);
    }
    bool Done() const override { return done_; }
    const HttpReply& Reply() const override { return reply_; }

private:
    static void Finished(emscripten_fetch_t* fetch) {
        auto* self = static_cast<FetchTransfer*>(fetch->userData);
        if (!self) return;  // dropped: the close under way frees the fetch
        self->Take(*fetch);
        emscripten_fetch_close(fetch);
        self->fetch_ = nullptr;
    }
    void Take(const emscripten_fetch_t& fetch) {
        reply_.status = fetch.status;
        if (fetch.status == 0) {
            Fail(std::string("no reply: ") + fetch.statusText);
        } else if (fetch.numBytes > maxBody_) {
            Fail("the reply is larger than " + std::to_string(maxBody_) + " bytes");
        } else {
            reply_.body.assign(fetch.data, static_cast<size_t>(fetch.numBytes));
            done_ = true;
        }
    }
    void Fail(std::string why) {
        reply_.transportError = true;
        reply_.error = std::move(why);
        reply_.body.clear();
        done_ = true;
    }

    const size_t maxBody_;
    emscripten_fetch_t* fetch_ = nullptr;
    HttpReply reply_;
    bool done_ = false;
};

class FetchHttpClient final : public HttpClient {
public:
    std::unique_ptr<HttpTransfer> Get(const HttpRequest& request) override {
        return std::make_unique<FetchTransfer>(request);
    }
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() {
    return std::make_unique<FetchHttpClient>();
}

}  // namespace hf
