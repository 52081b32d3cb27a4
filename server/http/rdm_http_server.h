#pragma once
// The HTTP front of the remote data modules: POST /rdm/{module}/{method} with a bearer token
// and {"args": [...]}. Token, route and arguments are checked before a database connection
// is touched; the method then runs on a pooled connection.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/http/connection_pool.h"
#include "server/methods/method_catalogue.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vnd::server {

struct HttpOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::size_t bodyLimit = std::size_t(64) << 20;
    int threads = 8;
};

class RdmHttpServer {
public:
    // Binds and starts serving on a background thread. Throws std::runtime_error (Portuguese)
    // when the address cannot be bound.
    RdmHttpServer(const MethodCatalogue& methods, std::string token, std::string databaseUrl,
                  const HttpOptions& options);
    RdmHttpServer(const RdmHttpServer&) = delete;
    RdmHttpServer& operator=(const RdmHttpServer&) = delete;
    ~RdmHttpServer();

    int port() const { return port_; }
    // Stops accepting calls and waits for the running ones to finish.
    void stop();

private:
    // `body` is null when it could not be read whole (over the limit, broken request).
    void handle(const httplib::Request& request, const std::string* body,
                httplib::Response& response);

    const MethodCatalogue& methods_;
    const std::string token_;
    ConnectionPool pool_;
    std::mutex saveMutex_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    std::thread listener_;
};

}  // namespace vnd::server
