#include "tests/support/test_server.h"

#include <iomanip>
#include <sstream>
#include <variant>

#include "gateway/remote_connection.h"

namespace vnd::testing {
namespace {

std::string textOf(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "<null>";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                std::ostringstream text;
                text << std::setprecision(15) << v;
                return text.str();
            }
        },
        value);
}

}  // namespace

TestServer::TestServer() : databaseUrl_("sqlite:" + (dir_.path() / "vnd.db").string()) {
    server::ServerConfig config;
    config.databaseUrl = databaseUrl_;
    config.dataDir = dir_.path();
    // Each open screen keeps its connections alive, and each holds a worker while it lasts.
    config.http.threads = 8;
    app_ = std::make_unique<server::ServerApp>(config);
    port_ = app_->port();
    token_ = app_->token();
    // The server starts listening on a thread of its own; a stop before it listens would wait
    // for it forever. One answered call makes sure it listens.
    RemoteConnection("vnd08600.rdmParGEral", "127.0.0.1", port_, token_).connect();
    database_ = db::open(databaseUrl_);
}

void TestServer::seed(std::string_view sql) { database_->execute(sql); }

std::vector<std::vector<std::string>> TestServer::rows(std::string_view sql) {
    auto statement = database_->prepare(sql);
    std::vector<std::vector<std::string>> result;
    while (statement->step()) {
        std::vector<std::string> row;
        for (int column = 0; column < statement->columnCount(); ++column) {
            row.push_back(textOf(statement->column(column)));
        }
        result.push_back(std::move(row));
    }
    return result;
}

void TestServer::stop() {
    if (app_) app_->stop();
}

}  // namespace vnd::testing
