#pragma once
// An HTTP client for one GET at a time, run in the background: the game polls a transfer once
// per frame and never waits on the network. Dropping a transfer stops it.
#include <cstddef>
#include <memory>
#include <string>

namespace hf {

struct HttpRequest {
    std::string url;
    long timeoutSeconds = 60;
    // Replies larger than this are stopped while they arrive, whatever their length header says.
    size_t maxBody = size_t{64} * 1024;
    // A transfer slower than `lowSpeedBytes` per second for `lowSpeedSeconds` is dropped.
    long lowSpeedBytes = 1;
    long lowSpeedSeconds = 30;
    // Redirects are followed to http and https addresses only, at most this many.
    long maxRedirects = 3;
};

struct HttpReply {
    bool transportError = false;  // no reply: no connection, time-out, a refused redirect, a cap
    std::string error;            // what went wrong, for the log
    long status = 0;              // the HTTP status of the last reply
    std::string body;
};

class HttpTransfer {
public:
    // Stops a transfer still running and releases it, waiting up to a second for it to end.
    virtual ~HttpTransfer() = default;
    virtual bool Done() const = 0;
    // Valid once Done() is true.
    virtual const HttpReply& Reply() const = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpTransfer> Get(const HttpRequest& request) = 0;
};

// The client over libcurl: each transfer on a thread of its own, joined when it is dropped.
std::unique_ptr<HttpClient> MakeCurlHttpClient();

// The platform's client: libcurl on the desktop, the page's fetch in a browser.
std::unique_ptr<HttpClient> MakeHttpClient();

}  // namespace hf
