// Connections that send their request slowly, send nothing, or come in numbers from one address
// hold no worker of the HTTP front: a normal call is answered at once beside them, a request
// must arrive whole within the request time, and an address may keep only so many connections.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/resource.h>

#include <barrier>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "live_server_support.h"
#include "raw_connection_support.h"
#include "server/http/rdm_http_server.h"
#include "server_test_support.h"

namespace vnd::server {
namespace {

using namespace std::chrono_literals;
using testing::argsBody;
using testing::HttpAnswer;
using testing::JsonAnswer;
using testing::RawConnection;

constexpr std::string_view kModule = "vnd08600.rdmParGEral";
constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kPartialRequest =
    "POST /rdm/vnd08600.rdmParGEral/getProbe HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: ";

class HttpSlowClientsTest : public ::testing::Test {
protected:
    HttpSlowClientsTest() {
        catalogue_.add(kModule, RemoteMethod{
                                    .name = "getProbe",
                                    .signature = {ArgKind::Text},
                                    .writes = false,
                                    .run = [](db::Connection&, CallArguments&) -> Payload {
                                        return std::nullopt;
                                    },
                                });
        // Room for some hundreds of sockets on each end, whatever the shell's default.
        rlimit files{};
        ::getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    void start(HttpOptions options) {
        options.host = "127.0.0.1";
        options.port = 0;
        server_ = std::make_unique<RdmHttpServer>(catalogue_, std::string(kToken),
                                                  "sqlite:" + (dir_.path() / "x.db").string(),
                                                  options);
    }

    // A normal call from 127.0.0.1, given a few seconds at most.
    HttpAnswer normalCall() const {
        httplib::Client client("127.0.0.1", server_->port());
        client.set_connection_timeout(3s);
        client.set_read_timeout(3s);
        client.set_bearer_token_auth(std::string(kToken));
        const std::string body = argsBody({R"("0001")"});
        const auto answer = client.Post("/rdm/vnd08600.rdmParGEral/getProbe", body,
                                        "application/json");
        if (!answer) return {};
        return {answer->status, answer->body};
    }

    testing::TempDir dir_;
    MethodCatalogue catalogue_;
    std::unique_ptr<RdmHttpServer> server_;
};

TEST_F(HttpSlowClientsTest, ANormalCallIsAnsweredWithinASecondBesideSlowAndIdleConnections) {
    start({.threads = 2, .connectionsPerAddress = 1000});
    std::vector<RawConnection> trickling;
    std::vector<RawConnection> idle;
    for (int i = 0; i < 200; ++i) {
        trickling.emplace_back("127.0.0.2", server_->port());
        idle.emplace_back("127.0.0.3", server_->port());
        ASSERT_TRUE(trickling.back().connected() && idle.back().connected());
    }
    // Three rounds of one byte on each slow connection, a second apart, with a call in each.
    for (std::size_t round = 0; round < 3; ++round) {
        const auto roundStart = std::chrono::steady_clock::now();
        for (const RawConnection& connection : trickling) {
            connection.send(kPartialRequest.substr(round, 1));
        }
        const auto start = std::chrono::steady_clock::now();
        const HttpAnswer answer = normalCall();
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(answer.status, 200) << "round " << round;
        EXPECT_LT(took, 1s) << "round " << round;
        std::this_thread::sleep_until(roundStart + 1s);
    }
}

TEST_F(HttpSlowClientsTest, ARequestMustArriveWholeWithinTheRequestTime) {
    start({.threads = 2, .requestTimeout = 500ms, .idleTimeout = 300ms});
    const RawConnection idle("127.0.0.2", server_->port());
    const RawConnection trickling("127.0.0.2", server_->port());
    const RawConnection kept("127.0.0.2", server_->port());
    // A kept-alive connection is closed once its next request has not begun within the idle time.
    ASSERT_TRUE(kept.send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n"));
    const auto start = std::chrono::steady_clock::now();
    bool idleClosed = false;
    bool trickleClosed = false;
    bool keptClosed = false;
    // The trickling one keeps sending a byte every 100 ms, yet is cut off at the request time.
    for (std::size_t i = 0; i < 20 && !trickleClosed; ++i) {
        trickling.send(kPartialRequest.substr(i, 1));
        trickling.receive(100ms, trickleClosed);
    }
    const auto trickleTook = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(trickleClosed);
    EXPECT_GE(trickleTook, 400ms);
    idle.receive(2s, idleClosed);
    EXPECT_TRUE(idleClosed);
    const std::string answer = kept.receive(2s, keptClosed);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_TRUE(keptClosed);
}

TEST_F(HttpSlowClientsTest, AnAddressKeepsOnlyItsNumberOfConnectionsAndOthersAreServed) {
    start({.threads = 2, .connectionsPerAddress = 3});
    std::vector<RawConnection> held;
    for (int i = 0; i < 3; ++i) held.emplace_back("127.0.0.2", server_->port());
    // The server counts a connection once it has accepted it: the fourth is refused once the
    // first three are surely in.
    std::this_thread::sleep_for(200ms);
    const RawConnection extra("127.0.0.2", server_->port());
    bool closed = false;
    extra.receive(2s, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(normalCall().status, 200);
    for (const RawConnection& connection : held) {
        extra.receive(0ms, closed);
        bool heldClosed = false;
        connection.receive(0ms, heldClosed);
        EXPECT_FALSE(heldClosed);
    }
    // A connection that ends gives its place back.
    held.pop_back();
    std::this_thread::sleep_for(200ms);
    const RawConnection next("127.0.0.2", server_->port());
    ASSERT_TRUE(next.send("GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    EXPECT_TRUE(next.receive(2s, closed).starts_with("HTTP/1.1 200 OK"));
}

TEST_F(HttpSlowClientsTest, AClientThatWaitsToBeToldToSendItsBodyIsToldAndAnswered) {
    start({.threads = 2});
    const std::string body = argsBody({R"("0001")"});
    const RawConnection client("127.0.0.1", server_->port());
    ASSERT_TRUE(client.send("POST /rdm/vnd08600.rdmParGEral/getProbe HTTP/1.1\r\nHost: x\r\n"
                            "Authorization: Bearer " +
                            std::string(kToken) +
                            "\r\nExpect: 100-continue\r\nConnection: close\r\n"
                            "Content-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n"));
    bool closed = false;
    EXPECT_EQ(client.receive(500ms, closed), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(client.send(body));
    const std::string answer = client.receive(2s, closed);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK")) << answer;
    EXPECT_TRUE(answer.ends_with(R"({"ok":true,"result":null,"refs":[]})")) << answer;
}

// Many desktops calling at once on the real server and database: every one gets its answer.
TEST(HttpManyClients, FiftyClientsCallingTogetherAllGetTheirAnswers) {
    const testing::LiveServer server(db::Engine::SQLite);
    constexpr int kClients = 50;
    std::vector<HttpAnswer> answers(kClients);
    std::barrier start(kClients);
    {
        std::vector<std::jthread> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.emplace_back([&, i] {
                start.arrive_and_wait();
                answers[std::size_t(i)] = server.call("getPARAMGERAL", argsBody({}));
            });
        }
    }
    for (const HttpAnswer& answer : answers) {
        ASSERT_EQ(answer.status, 200) << answer.body;
        EXPECT_TRUE(JsonAnswer(answer.body).ok()) << answer.body;
    }
}

}  // namespace
}  // namespace vnd::server
