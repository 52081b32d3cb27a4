#pragma once
// The real application server, started in the test process on an ephemeral loopback port over
// a temporary SQLite database. The schema is created when the server starts; tests then seed
// the rows they need and read back what the screens stored.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "server/http/server_app.h"
#include "tests/support/temp_directory.h"

namespace vnd::testing {

class TestServer {
public:
    TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    const std::string& token() const { return token_; }
    const std::string& databaseUrl() const { return databaseUrl_; }

    // Runs statements without parameters (several, separated by ";") on the database.
    void seed(std::string_view sql);
    // The rows a query answers, each value as text ("<null>" for null), for comparing with
    // the rows a test expects to be stored.
    std::vector<std::vector<std::string>> rows(std::string_view sql);

    // Stops serving: later calls find no server on the port.
    void stop();

private:
    TempDirectory dir_;
    std::string databaseUrl_;
    std::unique_ptr<server::ServerApp> app_;
    std::unique_ptr<db::Connection> database_;
    int port_ = 0;
    std::string token_;
};

}  // namespace vnd::testing
