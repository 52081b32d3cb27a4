#pragma once
// The whole application server in one object: brings the database schema up to date,
// reads (or creates) the access token, and serves every remote method until stopped.
// vnd-server runs one; tests start one in-process on an ephemeral loopback port.

#include <filesystem>
#include <memory>
#include <string>

#include "server/http/rdm_http_server.h"

namespace vnd::server {

struct ServerConfig {
    std::string databaseUrl;  // "sqlite:PATH" or "postgresql://..."
    std::filesystem::path dataDir;
    HttpOptions http;
    bool demo = false;  // fill an empty database with the demo company
};

class ServerApp {
public:
    // Throws db::DbError (database unreachable, migration failed) or std::runtime_error
    // (token file, address in use), in both cases with nothing served.
    explicit ServerApp(const ServerConfig& config);

    int port() const { return http_->port(); }
    const std::string& token() const { return token_; }
    // Stops accepting calls and waits for the running ones.
    void stop() { http_->stop(); }

private:
    std::string token_;
    std::unique_ptr<RdmHttpServer> http_;
};

}  // namespace vnd::server
