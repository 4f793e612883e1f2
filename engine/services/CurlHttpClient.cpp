/*
 * Runs HTTP GET requests through libcurl, each on a detached thread of its own, so the caller
 * never waits for the network. CurlTransfer and its thread share one CurlJob: the thread fills in
 * the reply and then sets the done flag, while the owner polls Done and reads Reply only once that
 * is true. Stopping works the other way, through a flag that libcurl's progress callback checks.
 */
#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/HttpClient.h"

namespace hf {

namespace {

// libcurl's global set-up, once per process, before any thread uses it.
void InitCurlOnce() {
    // Transfers that start together wait here until the first one has finished the set-up.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// One transfer's state, shared by its thread and its owner: an owner that drops a running
// transfer asks it to stop and leaves at once; the thread ends by itself and frees the state.
class CurlJob {
public:
    explicit CurlJob(HttpRequest request) : request_(std::move(request)) {}
    void Run() {
        Perform();
        // The release store pairs with the acquire load in Done: an owner that sees true also sees
        // the complete reply.
        done_.store(true, std::memory_order_release);
    }
    void Stop() { stop_ = true; }
    bool Done() const { return done_.load(std::memory_order_acquire); }
    const HttpReply& Reply() const { return reply_; }

private:
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<CurlJob*>(user);
        const size_t n = size * count;
        // With a cap of 1000 bytes and 900 held, a chunk of 200 makes 1100 and is refused whole.
        // Returning less than `n` is what makes libcurl end the transfer with an error.
        if (self->reply_.body.size() + n > self->request_.maxBody) {
            self->overCap_ = true;
            return 0;  // stops the transfer, chunked or not
        }
        self->reply_.body.append(data, n);
        return n;
    }
    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        // A non-zero result aborts the transfer, so a stop takes effect at the next progress call,
        // not at once.
        return static_cast<CurlJob*>(user)->stop_ ? 1 : 0;
    }

    void Perform() {
        InitCurlOnce();
        const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
        if (!curl) return Fail("could not start an HTTP transfer");
        char errorText[CURL_ERROR_SIZE] = {};
        CURL* c = curl.get();
        curl_easy_setopt(c, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, request_.maxRedirects);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, request_.timeoutSeconds);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, request_.lowSpeedBytes);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, request_.lowSpeedSeconds);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals, off the main thread
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &CurlJob::Write);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
        // libcurl leaves progress calls off by default; without this line Progress would never run
        // and Stop would have no effect.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &CurlJob::Progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
        const CURLcode code = curl_easy_perform(c);
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply_.status);
        // An HTTP error such as 404 also ends here, as a completed transfer: only `status` tells
        // it from a success.
        if (code == CURLE_OK) return;
        // Tested before the general case, because libcurl itself would report only a failed write.
        if (overCap_) return Fail("reply larger than " + std::to_string(request_.maxBody) + " bytes");
        // The buffer started out empty, so a first character means libcurl wrote a detailed
        // message; otherwise the code's generic text is used.
        Fail(errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code)));
    }

    void Fail(std::string why) {
        reply_.transportError = true;
        reply_.error = std::move(why);
        // Drops a partly received body, so a failed reply never carries half a document.
        reply_.body.clear();
    }

    const HttpRequest request_;
    HttpReply reply_;  // written by the transfer's thread until done_
    bool overCap_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
};

class CurlTransfer final : public HttpTransfer {
public:
    explicit CurlTransfer(HttpRequest request) : job_(std::make_shared<CurlJob>(std::move(request))) {
        // The lambda holds its own shared_ptr, which keeps the job alive until the thread ends
        // even if the owner is gone by then.
        std::thread([job = job_] { job->Run(); }).detach();
    }
    ~CurlTransfer() override { job_->Stop(); }
    bool Done() const override { return job_->Done(); }
    const HttpReply& Reply() const override { return job_->Reply(); }

private:
    std::shared_ptr<CurlJob> job_;
};

class CurlHttpClient final : public HttpClient {
public:
    std::unique_ptr<HttpTransfer> Get(const HttpRequest& request) override {
        return std::make_unique<CurlTransfer>(request);
    }
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

std::unique_ptr<HttpClient> MakeHttpClient() {
    return MakeCurlHttpClient();
}

}  // namespace hf
