// Two vnd-server processes on one PostgreSQL database behind a real HAProxy, configured as
// docs/operations.md shows: 200 clients calling at once all get answers (the proxy's many
// connections are not capped as one address), and when one server dies in the middle of a
// save, that save fails on the client as a connection failure, nothing of it is stored, and the
// loads keep being answered through the other server.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "db/database.h"
#include "gateway/remote_connection.h"
#include "gateway/remote_errors.h"
#include "live_server_support.h"
#include "raw_connection_support.h"
#include "server/dictionary/migrations.h"
#include "server_process_support.h"

extern char** environ;

namespace vnd::server {
namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr const char* kHaproxy = "/usr/sbin/haproxy";
constexpr std::string_view kModule = "vnd08600.rdmParGEral";
constexpr int kClients = 200;

int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// HAProxy in the foreground on a loopback port, balancing over the servers' ports with health
// checks, adding X-Forwarded-For, as the recipe of docs/operations.md.
class Haproxy {
public:
    Haproxy(const std::filesystem::path& dir, const std::vector<int>& serverPorts)
        : port_(freeLoopbackPort()) {
        const std::filesystem::path config = dir / "haproxy.cfg";
        std::ofstream out(config);
        out << "global\n  maxconn 2000\n"
               "defaults\n  mode http\n  timeout connect 2s\n  timeout client 30s\n"
               "  timeout server 30s\n  option forwardfor\n  option redispatch\n  retries 3\n"
               "frontend vnd\n  bind 127.0.0.1:"
            << port_
            << "\n  default_backend servers\n"
               "backend servers\n  balance roundrobin\n  option httpchk GET /health\n";
        for (std::size_t i = 0; i < serverPorts.size(); ++i) {
            out << "  server s" << i << " 127.0.0.1:" << serverPorts[i]
                << " check inter 200ms fall 1 rise 1\n";
        }
        out.close();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (dir / "haproxy.log").string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        std::string program = kHaproxy;
        std::string file = "-f";
        std::string configPath = config.string();
        std::string foreground = "-db";
        char* argv[] = {program.data(), file.data(), configPath.data(), foreground.data(), nullptr};
        if (posix_spawn(&pid_, kHaproxy, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Ready once it accepts and both servers passed a health check.
        for (int attempt = 0; attempt < 50 && pid_ > 0; ++attempt) {
            std::this_thread::sleep_for(100ms);
            if (RawConnection("127.0.0.1", port_).connected() && attempt >= 5) break;
        }
    }
    ~Haproxy() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    Haproxy(const Haproxy&) = delete;
    Haproxy& operator=(const Haproxy&) = delete;

    bool running() const { return pid_ > 0; }
    int port() const { return port_; }

private:
    int port_;
    pid_t pid_ = -1;
};

// The server's connections carry this name in pg_stat_activity.
std::string namedUrl(const std::string& url, const std::string& name) {
    return url + "&application_name=" + name;
}

TEST(LoadBalancerTest, TwoHundredClientsThroughHaproxyAndOneServerKilledDuringASave) {
    if (std::getenv("VND_TEST_POSTGRES") == nullptr) {
        GTEST_SKIP() << "VND_TEST_POSTGRES não definido: servidores em um PostgreSQL só";
    }
    ASSERT_TRUE(std::filesystem::exists(kHaproxy)) << "haproxy ausente: scripts/install-deps.sh";
    TempDir dir;
    const TestDatabase database(db::Engine::PostgreSQL, dir.path());
    const auto direct = database.connect();
    migrate(*direct);
    direct->execute("INSERT INTO BANCO (CDBANCO, NMBANCO, DSURLRETVND) "
                    "VALUES ('001', 'Banco', 'https://antes.example')");
    // Servers behind one balancer share the access token: b gets a's.
    std::vector<std::unique_ptr<ServerProcess>> servers;
    for (const char* name : {"a", "b"}) {
        const std::filesystem::path dataDir = dir.path() / name / "data";
        std::filesystem::create_directories(dataDir);
        if (!servers.empty()) {
            std::filesystem::copy_file(dir.path() / "a" / "data" / "server.token",
                                       dataDir / "server.token");
        }
        servers.push_back(std::make_unique<ServerProcess>(
            VND_SERVER_BINARY, namedUrl(database.url(), std::string("vnd_lb_") + name), dataDir,
            std::vector<std::string>{"--trusted-proxy", "127.0.0.1"}));
    }
    const std::string token = servers[0]->token();
    ASSERT_EQ(token, servers[1]->token());
    const Haproxy proxy(dir.path(), {servers[0]->port(), servers[1]->port()});
    ASSERT_TRUE(proxy.running());

    // 200 clients at once, each on its own connection to the proxy.
    std::vector<HttpAnswer> answers(kClients);
    {
        std::barrier start(kClients);
        std::vector<std::jthread> clients;
        for (int i = 0; i < kClients; ++i) {
            clients.emplace_back([&, i] {
                start.arrive_and_wait();
                answers[std::size_t(i)] =
                    postCall(proxy.port(), token, kModule, "getBANCO", argsBody({}));
            });
        }
    }
    for (const HttpAnswer& answer : answers) {
        ASSERT_EQ(answer.status, 200) << answer.body;
        ASSERT_TRUE(JsonAnswer(answer.body).ok()) << answer.body;
    }

    // A save held up by a lock on its row, so that it is surely in flight in one server.
    const HttpAnswer loaded = postCall(proxy.port(), token, kModule, "getBANCO", argsBody({}));
    const DataPacket before = resultPacket(JsonAnswer(loaded.body));
    DataPacket after = before;
    setField(after, "DSURLRETVND", "https://depois.example");
    const ChangeLog changes{before.fields, {Change{ChangeOp::Update, before.rows.at(0),
                                                   after.rows.at(0)}}};
    direct->begin();
    direct->execute("SELECT * FROM BANCO WHERE CDBANCO = '001' FOR UPDATE");
    std::string saveFailure;
    bool saveAnswered = false;
    std::jthread saving([&] {
        RemoteConnection client(std::string(kModule), "127.0.0.1", proxy.port(), token);
        try {
            client.connect();
            client.call("setBANCO", {changes});
            saveAnswered = true;
        } catch (const ConnectionError& error) {
            saveFailure = error.what();
        }
    });
    const auto watcher = database.connect();
    std::string holder;
    for (int attempt = 0; attempt < 100 && holder.empty(); ++attempt) {
        std::this_thread::sleep_for(50ms);
        const auto waiting = watcher->prepare(
            "SELECT application_name FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
            "AND application_name LIKE 'vnd_lb_%'");
        if (waiting->step()) holder = std::get<std::string>(waiting->column(0));
    }
    ASSERT_FALSE(holder.empty()) << "o salvamento não chegou a um servidor";
    const std::size_t killed = holder == "vnd_lb_a" ? 0 : 1;
    servers[killed]->kill(SIGKILL);
    saving.join();
    direct->rollback();
    // The client's connection message (no answer, or the balancer's 502, by timing), not an
    // answer of the method; its record set keeps the change pending (remote_record_set.h).
    EXPECT_FALSE(saveAnswered);
    EXPECT_NE(saveFailure.find("\"setBANCO\""), std::string::npos) << saveFailure;

    // The loads keep being answered, through the server that is left.
    for (int i = 0; i < 20; ++i) {
        const HttpAnswer answer = postCall(proxy.port(), token, kModule, "getBANCO", argsBody({}));
        ASSERT_EQ(answer.status, 200) << i << ": " << answer.body;
        const DataPacket banks = resultPacket(JsonAnswer(answer.body));
        EXPECT_EQ(fieldText(banks, 0, "DSURLRETVND"), "https://antes.example");
    }
}

}  // namespace
}  // namespace vnd::server
