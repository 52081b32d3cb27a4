// Two vnd-server processes started at the same moment with --demo on one empty PostgreSQL
// database: the schema and the demo company are made once, under the lock the servers share,
// and both serve.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "db/database.h"
#include "live_server_support.h"
#include "server/dictionary/demo_data.h"
#include "server/dictionary/demo_parts.h"
#include "server_process_support.h"

namespace vnd::server {
namespace {

using namespace testing;

// std::get throws if the engine returns the count as anything other than a 64-bit integer.
std::int64_t countOf(db::Connection& connection, const std::string& table) {
    auto query = connection.prepare("SELECT COUNT(*) FROM " + table);
    query->step();
    return std::get<std::int64_t>(query->column(0));
}

TEST(DemoStartTest, TwoServersStartedTogetherWithDemoFillTheDatabaseOnceAndBothServe) {
    // The test needs a reachable PostgreSQL server, so without the variable it is skipped, not
    // failed.
    if (std::getenv("VND_TEST_POSTGRES") == nullptr) {
        GTEST_SKIP() << "VND_TEST_POSTGRES não definido: servidores em um PostgreSQL só";
    }
    TempDir dir;
    const TestDatabase database(db::Engine::PostgreSQL, dir.path());
    constexpr int kServers = 2;
    std::vector<std::unique_ptr<ServerProcess>> servers(kServers);
    std::vector<std::string> failures(kServers);
    {
        std::vector<std::jthread> starts;
        for (int s = 0; s < kServers; ++s) {
            // Each server gets its own data directory, under 0 and 1, while both share the one
            // database URL.
            const std::filesystem::path data = dir.path() / std::to_string(s) / "data";
            std::filesystem::create_directories(data.parent_path());
            // s and data are copied into the thread; each thread writes only its own slot of
            // servers and failures, so no lock is needed.
            starts.emplace_back([&, s, data] {
                try {
                    servers[std::size_t(s)] = std::make_unique<ServerProcess>(
                        VND_SERVER_BINARY, database.url(), data, std::vector<std::string>{"--demo"});
                } catch (const std::exception& error) {
                    failures[std::size_t(s)] = error.what();
                }
            });
        }
    }
    for (int s = 0; s < kServers; ++s) {
        ASSERT_TRUE(servers[std::size_t(s)]) << failures[std::size_t(s)];
        const ServerProcess& server = *servers[std::size_t(s)];
        // A call against the first demo branch only succeeds on a server whose database holds the
        // demo.
        const HttpAnswer answer =
            postCall(server.port(), server.token(), "vnd08600.rdmParGEral", "getPARAVEND",
                     argsBody({jsonString(demo::branches().front().code)}));
        ASSERT_EQ(answer.status, 200) << "server " << s << ": " << answer.body;
        EXPECT_TRUE(JsonAnswer(answer.body).ok()) << "server " << s << ": " << answer.body;
    }
    auto connection = database.connect();
    // One branch row per demo branch and one version row per step show that the demo was filled
    // once and not by both servers.
    EXPECT_EQ(countOf(*connection, "FILIAL"), std::int64_t(demo::branches().size()));
    EXPECT_EQ(countOf(*connection, "DEMO_VERSION"), std::int64_t(demoSteps().size()));
}

}  // namespace
}  // namespace vnd::server
