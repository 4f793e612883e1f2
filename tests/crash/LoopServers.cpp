// The servers the quit loop (tests/crash/quit_loop.sh) points the update check at, on the
// loopback interface, until the process is killed. It prints one line per server, "NAME URL":
//   silent  accepts and never answers (over https too: the client waits in its handshake)
//   slow    answers a header a byte at a time, a byte every 200 ms, and never a body
//   tls     completes a TLS handshake with a certificate of its own making (which the client
//           refuses), or, for a client that goes on, never answers
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace {

using Behaviour = std::function<void(int client)>;

int Listen(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) return -1;
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Each connection on a thread of its own, closed when its behaviour returns.
void Serve(int listener, Behaviour behaviour) {
    while (true) {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        std::thread([client, behaviour] {
            behaviour(client);
            ::close(client);
        }).detach();
    }
}

void Silent(int client) {
    char buffer[4096];
    while (::recv(client, buffer, sizeof buffer, 0) > 0) {
    }
}

void Slow(int client) {
    char buffer[4096];
    if (::recv(client, buffer, sizeof buffer, 0) <= 0) return;
    const std::string head = "HTTP/1.1 200 OK\r\nX-Slow: ";
    for (size_t i = 0;; ++i) {
        const char c = i < head.size() ? head[i] : 'z';
        if (::send(client, &c, 1, MSG_NOSIGNAL) != 1) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

// A self-signed certificate for 127.0.0.1 with a fresh P-256 key.
SSL_CTX* MakeTlsContext() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, key);
    return ctx;
}

}  // namespace

int main() {
    SSL_CTX* tls = MakeTlsContext();
    struct Server {
        const char* name;
        const char* scheme;
        Behaviour behaviour;
    };
    const Server servers[] = {
        {"silent", "http", Silent},
        {"slow", "http", Slow},
        {"tls", "https",
         [tls](int client) {
             SSL* ssl = SSL_new(tls);
             SSL_set_fd(ssl, client);
             if (SSL_accept(ssl) == 1) {
                 char buffer[4096];
                 while (SSL_read(ssl, buffer, sizeof buffer) > 0) {
                 }
             }
             SSL_free(ssl);
         }},
    };
    for (const Server& s : servers) {
        int port = 0;
        const int fd = Listen(port);
        if (fd < 0) {
            std::perror("listen");
            return 1;
        }
        std::printf("%s %s://127.0.0.1:%d/version.json\n", s.name, s.scheme, port);
        if (std::string(s.name) == "silent")
            std::printf("silent-tls https://127.0.0.1:%d/version.json\n", port);
        std::thread(Serve, fd, s.behaviour).detach();
    }
    std::fflush(stdout);
    while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}
