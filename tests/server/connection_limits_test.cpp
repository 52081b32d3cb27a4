// The real vnd-server behind a load balancer and under a small descriptor limit: a trusted
// proxy's connections are exempt from the per-address limit and name the client in
// X-Forwarded-For, a forged header from any other peer changes nothing, and with fewer
// descriptors than idle connections a normal call is still answered at once.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "db/database.h"
#include "raw_connection_support.h"
#include "server/dictionary/migrations.h"
#include "server_process_support.h"
#include "server_test_support.h"

namespace vnd::server {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// Room for some hundreds of sockets in the test, whatever the shell's default.
void raiseOwnDescriptorLimit() {
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    ::setrlimit(RLIMIT_NOFILE, &files);
}

// A vnd-server started with this soft descriptor limit (children inherit it).
std::unique_ptr<ServerProcess> serverWithDescriptorLimit(rlim_t limit, const std::string& url,
                                                         const std::filesystem::path& dataDir) {
    rlimit own{};
    ::getrlimit(RLIMIT_NOFILE, &own);
    rlimit child = own;
    child.rlim_cur = limit;
    ::setrlimit(RLIMIT_NOFILE, &child);
    auto server = std::make_unique<ServerProcess>(VND_SERVER_BINARY, url, dataDir);
    ::setrlimit(RLIMIT_NOFILE, &own);
    return server;
}

// A load of the banks on a connection the server closes after answering.
std::string callRequest(std::string_view token, std::string_view extraHeaders) {
    const std::string body = argsBody({});
    return "POST /rdm/vnd08600.rdmParGEral/getBANCO HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
           std::string(token) + "\r\nConnection: close\r\n" + std::string(extraHeaders) +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

bool answeredOk(const std::string& answer) { return answer.starts_with("HTTP/1.1 200 OK"); }

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ConnectionLimitsTest : public ::testing::Test {
protected:
    ConnectionLimitsTest() {
        raiseOwnDescriptorLimit();
        migrate(*db::open(url_));
    }

    TempDir dir_;
    const std::string url_ = "sqlite:" + (dir_.path() / "vnd.db").string();
    const std::filesystem::path dataDir_ = dir_.path() / "data";
};

TEST_F(ConnectionLimitsTest, FiveHundredIdleConnectionsUnderLimit256LeaveANormalCallAnsweredAtOnce) {
    const auto server = serverWithDescriptorLimit(256, url_, dataDir_);
    // A call in progress when the crowd comes: its connection is never the one closed for room.
    const RawConnection inCall("127.0.0.1", server->port());
    const std::string request = callRequest(server->token(), "");
    ASSERT_TRUE(inCall.send(request.substr(0, 20)));
    std::this_thread::sleep_for(100ms);
    std::vector<RawConnection> idle;
    for (int i = 0; i < 500; ++i) {
        const std::string from = "127.0.0." + std::to_string(10 + i % 10);
        idle.emplace_back(from.c_str(), server->port());
        ASSERT_TRUE(idle.back().connected()) << i;
    }
    std::this_thread::sleep_for(200ms);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const RawConnection normal("127.0.0.1", server->port());
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(normal.send(callRequest(server->token(), "")));
        bool closed = false;
        const std::string answer = normal.receive(2s, closed);
        EXPECT_TRUE(answeredOk(answer)) << attempt << ": " << answer;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << attempt;
    }
    ASSERT_TRUE(inCall.send(request.substr(20)));
    bool closed = false;
    EXPECT_TRUE(answeredOk(inCall.receive(2s, closed)));
    // The oldest idle connections made room; the newest are still open.
    bool oldestClosed = false;
    idle.front().receive(100ms, oldestClosed);
    bool newestClosed = false;
    idle.back().receive(100ms, newestClosed);
    EXPECT_TRUE(oldestClosed);
    EXPECT_FALSE(newestClosed);
}

TEST_F(ConnectionLimitsTest, ATrustedProxyIsExemptAndNamesTheClientAForgedHeaderChangesNothing) {
    const ServerProcess server(VND_SERVER_BINARY, url_, dataDir_,
                               {"--trusted-proxy", "127.0.0.2,10.0.0.0/8",
                                "--max-connections-per-address", "2"});
    // Through the proxy: the last hop of the last header, the one the proxy added.
    std::vector<RawConnection> proxied;
    for (int i = 0; i < 5; ++i) proxied.emplace_back("127.0.0.2", server.port());
    for (std::size_t i = 0; i < proxied.size(); ++i) {
        ASSERT_TRUE(proxied[i].send(callRequest(
            server.token(), "X-Forwarded-For: 10.66.6.6\r\nX-Forwarded-For: 10.1.1.1, 10.2.2." +
                                std::to_string(i) + "\r\n")));
    }
    for (const RawConnection& connection : proxied) {
        bool closed = false;
        EXPECT_TRUE(answeredOk(connection.receive(1s, closed)));
    }
    // Forged by a peer that is not a proxy: logged under the peer, limited as the peer.
    std::vector<RawConnection> forged;
    for (int i = 0; i < 3; ++i) forged.emplace_back("127.0.0.3", server.port());
    std::this_thread::sleep_for(200ms);
    for (const RawConnection& connection : forged) {
        connection.send(callRequest(server.token(), "X-Forwarded-For: 10.9.9.9\r\n"));
    }
    int answered = 0;
    for (const RawConnection& connection : forged) {
        bool closed = false;
        answered += answeredOk(connection.receive(1s, closed)) ? 1 : 0;
    }
    EXPECT_EQ(answered, 2);

    const std::string log = readFile(dir_.path() / "server.log");
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(log.find(" 10.2.2." + std::to_string(i) + " vnd08600.rdmParGEral getBANCO "),
                  std::string::npos)
            << log;
    }
    EXPECT_NE(log.find(" 127.0.0.3 vnd08600.rdmParGEral getBANCO "), std::string::npos) << log;
    for (const char* forgedAddress : {"10.66.6.6", "10.1.1.1", "10.9.9.9", "127.0.0.2 "}) {
        EXPECT_EQ(log.find(forgedAddress), std::string::npos) << forgedAddress << "\n" << log;
    }
}

TEST_F(ConnectionLimitsTest, AMalformedProxyOrConnectionLimitStopsTheStartNamingTheOption) {
    const struct {
        std::vector<std::string> options;
        std::string named;
    } cases[] = {
        {{"--trusted-proxy", "10.0.0.0/33"}, "--trusted-proxy"},
        {{"--trusted-proxy", "balanceador"}, "--trusted-proxy"},
        {{"--trusted-proxy", "10.0.0.1,"}, "--trusted-proxy"},
        {{"--trusted-proxy", "10.0.0.1/8x"}, "--trusted-proxy"},
        {{"--max-connections", "muitas"}, "--max-connections"},
        {{"--max-connections", "-1"}, "--max-connections"},
        // More than the descriptor limit leaves room for.
        {{"--max-connections", "10000000"}, "--max-connections"},
    };
    for (const auto& [options, named] : cases) {
        std::vector<std::string> arguments{"--db", url_, "--data-dir", dataDir_.string(),
                                           "--listen", "127.0.0.1:0"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProgramRun run = runProgram(VND_SERVER_BINARY, arguments);
        EXPECT_EQ(run.status, 1) << options.back();
        EXPECT_NE(run.errors.find(named), std::string::npos) << options.back() << ": " << run.errors;
    }
}

TEST_F(ConnectionLimitsTest, TheOptionsFileTakesTheProxiesAndTheLimit) {
    const std::filesystem::path options = dir_.path() / "vnd-server.conf";
    std::ofstream(options) << "trusted-proxy = \"127.0.0.2, fd00::/8\"\n"
                              "max-connections = 100\n"
                              "max-connections-per-address = 1\n";
    const ServerProcess server(VND_SERVER_BINARY, url_, dataDir_,
                               {"--config", options.string()});
    std::vector<RawConnection> proxied;
    for (int i = 0; i < 3; ++i) proxied.emplace_back("127.0.0.2", server.port());
    for (const RawConnection& connection : proxied) {
        ASSERT_TRUE(connection.send(callRequest(server.token(), "")));
        bool closed = false;
        EXPECT_TRUE(answeredOk(connection.receive(1s, closed)));
    }
}

}  // namespace
}  // namespace vnd::server
