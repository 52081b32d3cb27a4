#pragma once
// The HTTP front of the remote data modules: POST /rdm/{module}/{method} with a bearer token
// and {"args": [...]}, and GET /health.
//
// Event-driven: one I/O thread accepts connections and reads requests without blocking, and
// only a request that has arrived whole (headers and body, within the request time) goes to
// one of the worker threads, which run the methods on pooled database connections. Slow or
// idle connections therefore hold no worker; each client address may keep only so many open,
// and all of them together stay below the descriptor limit (connection_limit.h).

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "server/http/trusted_proxies.h"
#include "server/methods/method_catalogue.h"

namespace vnd::server {

class HttpFront;

struct HttpOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::size_t bodyLimit = std::size_t(64) << 20;
    int threads = 8;  // calls run at the same time
    // A request's headers and body must arrive within this time of its first byte (of the
    // connection, for the first request); an answer's next part must leave within it too.
    std::chrono::milliseconds requestTimeout = std::chrono::seconds(30);
    // A kept-alive connection is closed when its next request does not start within this time.
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(5);
    // Connections one client address may keep open; more are closed as they come. Trusted
    // proxies are exempt: each of their connections carries some client's calls.
    int connectionsPerAddress = 64;
    TrustedProxies trustedProxies = {};
    // Client connections open at once; past it the connection idle longest is closed to admit a
    // new one. 0: defaultMaxConnections(threads) (connection_limit.h).
    std::size_t maxConnections = 0;
    // Both set: HTTPS with this certificate (PEM, the chain after it) and private key (PEM,
    // without passphrase). Empty: plain HTTP.
    std::string tlsCertFile = {};
    std::string tlsKeyFile = {};
};

class RdmHttpServer {
public:
    // Binds and starts serving on background threads. Throws std::runtime_error (Portuguese)
    // when the address cannot be bound, or when the TLS certificate or key cannot be used (the
    // message names the file and the reason).
    RdmHttpServer(const MethodCatalogue& methods, std::string token, std::string databaseUrl,
                  const HttpOptions& options);
    RdmHttpServer(const RdmHttpServer&) = delete;
    RdmHttpServer& operator=(const RdmHttpServer&) = delete;
    ~RdmHttpServer();

    int port() const { return port_; }
    // Stops accepting calls, waits for the running ones to finish and closes every connection.
    void stop();

private:
    std::unique_ptr<HttpFront> front_;
    int port_ = 0;
};

}  // namespace vnd::server
