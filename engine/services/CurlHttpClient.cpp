#include <curl/curl.h>
#include <openssl/crypto.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/HttpClient.h"

namespace hf {

namespace {

// libcurl's global set-up, once per process, on the thread that starts the first transfer and
// before that transfer's own thread uses libcurl. OpenSSL is told first not to tear itself
// down at exit: a transfer that outlived its bounded stop (reading the certificate store
// cannot be cut short) would otherwise run on in freed state while the process exits.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// The longest a dropped transfer may hold up its owner (a quit, a change of scene).
constexpr auto kStopWait = std::chrono::seconds(1);

// One transfer's state, shared by its thread and its owner. The transfer runs on libcurl's
// multi interface so that a stop wakes its wait at once instead of at the next progress call.
class CurlJob {
public:
    explicit CurlJob(HttpRequest request) : request_(std::move(request)), multi_(curl_multi_init()) {}
    void Run() {
        Perform();
        std::lock_guard<std::mutex> lock(mutex_);
        done_.store(true, std::memory_order_release);
        ended_.notify_all();
    }
    void Stop() {
        stop_ = true;
        if (multi_) curl_multi_wakeup(multi_.get());  // thread-safe by libcurl's contract
    }
    // Waits up to `wait` for Run to return.
    bool WaitEnded(std::chrono::milliseconds wait) {
        std::unique_lock<std::mutex> lock(mutex_);
        return ended_.wait_for(lock, wait, [this] { return Done(); });
    }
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

    void Configure(CURL* c, char* errorText) {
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
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &CurlJob::Progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    }

    // Drives the transfer until it ends or is stopped; the code it ended with.
    CURLcode Drive(CURL* c) {
        CURLM* m = multi_.get();
        if (curl_multi_add_handle(m, c) != CURLM_OK) return CURLE_FAILED_INIT;
        CURLcode code = CURLE_ABORTED_BY_CALLBACK;
        int running = 1;
        while (running && !stop_) {
            if (curl_multi_perform(m, &running) != CURLM_OK) {
                code = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            while (const CURLMsg* msg = curl_multi_info_read(m, &left))
                if (msg->msg == CURLMSG_DONE) code = msg->data.result;
            if (running && !stop_) curl_multi_poll(m, nullptr, 0, 1000, nullptr);
        }
        curl_multi_remove_handle(m, c);
        return code;
    }

    void Perform() {
        const std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
        if (!curl || !multi_) return Fail("could not start an HTTP transfer");
        char errorText[CURL_ERROR_SIZE] = {};
        Configure(curl.get(), errorText);
        const CURLcode code = Drive(curl.get());
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &reply_.status);
        if (code == CURLE_OK) return;
        if (stop_) return Fail("stopped");
        if (overCap_) return Fail("reply larger than " + std::to_string(request_.maxBody) + " bytes");
        // libcurl reports a header past its own limit as a failed allocation.
        if (code == CURLE_OUT_OF_MEMORY) return Fail("reply headers too large");
        Fail(errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code)));
    }

    void Fail(std::string why) {
        reply_.transportError = true;
        reply_.error = std::move(why);
        // Drops a partly received body, so a failed reply never carries half a document.
        reply_.body.clear();
    }

    const HttpRequest request_;
    const std::unique_ptr<CURLM, MultiDeleter> multi_;
    HttpReply reply_;  // written by the transfer's thread until done_
    bool overCap_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::condition_variable ended_;
};

// Owns the thread of its transfer: dropping the transfer stops it and joins the thread, so no
// transfer outlives its owner into the process's exit (where OpenSSL's state is torn down
// under a thread still loading certificates).
class CurlTransfer final : public HttpTransfer {
public:
    explicit CurlTransfer(HttpRequest request)
        : job_((InitCurlOnce(), std::make_shared<CurlJob>(std::move(request)))) {
        thread_ = std::thread([job = job_] { job->Run(); });
    }
    ~CurlTransfer() override {
        job_->Stop();
        // libcurl answers a stop at once, but a name lookup or a certificate store being read
        // cannot be cut short; past the bound the thread is let go to end by itself on the
        // state it shares (and on an OpenSSL that stays up), so a quit never hangs on it.
        if (job_->WaitEnded(kStopWait))
            thread_.join();
        else
            thread_.detach();
    }
    bool Done() const override { return job_->Done(); }
    const HttpReply& Reply() const override { return job_->Reply(); }

private:
    std::shared_ptr<CurlJob> job_;
    std::thread thread_;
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
