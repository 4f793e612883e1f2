// The HTTP client against real servers on the loopback interface: what a reply brings back,
// and the replies it refuses (too large, too slow, redirected off the web).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/services/HttpClient.h"
#include "tests/support/HttpTestServer.h"

namespace hf::test {
namespace {

// Polls as a frame would, until the transfer is done; a test that hangs fails here, not later.
const HttpReply& Await(HttpTransfer& t) {
    for (int i = 0; i < 60000 && !t.Done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(t.Done());
    return t.Reply();
}

HttpReply Fetch(const std::string& url, HttpRequest request = {}) {
    request.url = url;
    const auto client = MakeCurlHttpClient();
    const auto transfer = client->Get(request);
    return Await(*transfer);
}

TEST(HttpClient, ReadsTheBodyAndStatusOfAnyReply) {
    struct Case {
        int status;
        std::string body;
    };
    for (const Case& c : {Case{200, R"({"Version": "2.0"})"}, Case{404, "not here"}, Case{500, ""}}) {
        HttpTestServer server([&](HttpTestServer&, int client, const std::string& head) {
            EXPECT_EQ(head.rfind("GET /record.json HTTP/1.1\r\n", 0), 0u) << head;
            HttpTestServer::Reply(client, c.status, c.body);
        });
        const HttpReply r = Fetch(server.Url("/record.json"));
        EXPECT_FALSE(r.transportError) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
    }
}

TEST(HttpClient, StopsABodyLargerThanTheCapEvenWhenChunked) {
    HttpTestServer server([](HttpTestServer& s, int client, const std::string&) {
        HttpTestServer::Send(client, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
        const std::string chunk(64 * 1024, 'x');
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        for (int i = 0; i < 160 && !s.Stopping(); ++i)  // 10 MiB, if nobody stops it
            if (!HttpTestServer::Send(client, size + chunk + "\r\n")) return;
        HttpTestServer::Send(client, "0\r\n\r\n");
    });
    const HttpReply r = Fetch(server.Url());
    EXPECT_TRUE(r.transportError);
    EXPECT_EQ(r.error, "reply larger than 65536 bytes");
    EXPECT_TRUE(r.body.empty());
}

TEST(HttpClient, AReplyExactlyAtTheCapIsKept) {
    const std::string body(64 * 1024, 'y');
    HttpTestServer server(
        [&](HttpTestServer&, int client, const std::string&) { HttpTestServer::Reply(client, 200, body); });
    const HttpReply r = Fetch(server.Url());
    EXPECT_FALSE(r.transportError) << r.error;
    EXPECT_EQ(r.body.size(), body.size());
}

// The low-speed rule at a small scale: a byte a second is below 2 bytes/s for 2 s.
TEST(HttpClient, DropsATransferSlowerThanTheLowSpeedLimit) {
    HttpTestServer server([](HttpTestServer& s, int client, const std::string&) {
        HttpTestServer::Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
        for (int i = 0; i < 100 && !s.Stopping(); ++i) {
            if (!HttpTestServer::Send(client, "z")) return;
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    HttpRequest slow;
    slow.lowSpeedBytes = 2;
    slow.lowSpeedSeconds = 2;
    const HttpReply r = Fetch(server.Url(), slow);
    EXPECT_TRUE(r.transportError);
    EXPECT_NE(r.error.find("slow"), std::string::npos) << r.error;
}

TEST(HttpClient, FollowsWebRedirectsOnlyAndAtMostThree) {
    HttpTestServer target([](HttpTestServer&, int client, const std::string&) {
        HttpTestServer::Reply(client, 200, "arrived");
    });
    struct Case {
        const char* name;
        std::string location;  // where /0 sends the client; /n sends it to /n+1
        int hops;              // redirects before the location above
        bool arrives;
    };
    const Case cases[] = {
        {"to http", target.Url("/"), 0, true},     {"three hops", target.Url("/"), 2, true},
        {"four hops", target.Url("/"), 3, false},  {"to file", "file:///etc/passwd", 0, false},
        {"to ftp", "ftp://127.0.0.1/x", 0, false},
    };
    for (const Case& c : cases) {
        HttpTestServer server([&](HttpTestServer& s, int client, const std::string& head) {
            const int n = head[5] - '0';
            const std::string next = n < c.hops ? s.Url("/" + std::to_string(n + 1)) : c.location;
            HttpTestServer::Reply(client, 302, "", "Location: " + next + "\r\n");
        });
        const HttpReply r = Fetch(server.Url("/0"));
        EXPECT_EQ(!r.transportError && r.body == "arrived", c.arrives) << c.name << ": " << r.error;
        EXPECT_EQ(r.transportError, !c.arrives) << c.name;
    }
}

TEST(HttpClient, NoServerIsATransportErrorWithItsText) {
    std::string url;
    {
        HttpTestServer gone([](HttpTestServer&, int, const std::string&) {});
        url = gone.Url();
    }
    const HttpReply r = Fetch(url);
    EXPECT_TRUE(r.transportError);
    EXPECT_FALSE(r.error.empty());
}

TEST(HttpClient, ARefusedSchemeIsNeverFetched) {
    const HttpReply r = Fetch("file:///etc/hostname");
    EXPECT_TRUE(r.transportError);
    EXPECT_TRUE(r.body.empty());
}

// The threads of this process, as the system counts them.
size_t ThreadsOfThisProcess() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// A transfer dropped while the server stalls is stopped and its thread joined before the drop
// returns: nothing of it is left running when its owner (a quit) goes on to tear down.
TEST(HttpClient, DroppingATransferInFlightStopsAndJoinsIt) {
    HttpTestServer server([](HttpTestServer& s, int client, const std::string&) {
        HttpTestServer::Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n");
        while (!s.Stopping() && HttpTestServer::Send(client, ""))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    const size_t before = ThreadsOfThisProcess();
    const auto client = MakeCurlHttpClient();
    HttpRequest r;
    r.url = server.Url();
    auto transfer = client->Get(r);
    while (server.Requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(transfer->Done());
    EXPECT_GT(ThreadsOfThisProcess(), before);
    const auto dropped = std::chrono::steady_clock::now();
    transfer.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - dropped, std::chrono::seconds(1));
    EXPECT_EQ(ThreadsOfThisProcess(), before);
}

// A server that accepts and never answers, over http and https (the client then reads its
// certificate store and waits in the handshake): the drop still joins at once.
TEST(HttpClient, DroppingATransferToASilentServerJoinsIt) {
    for (const char* scheme : {"http", "https"}) {
        HttpTestServer server([](HttpTestServer& s, int, const std::string&) {
            while (!s.Stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        const size_t before = ThreadsOfThisProcess();
        HttpRequest r;
        r.url = server.Url();
        r.url.replace(0, 4, scheme);
        auto transfer = MakeCurlHttpClient()->Get(r);
        while (server.Requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        transfer.reset();
        EXPECT_EQ(ThreadsOfThisProcess(), before) << scheme;
    }
}

}  // namespace
}  // namespace hf::test
