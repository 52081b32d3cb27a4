// Latency of small calls through the HTTP front of vnd-server, over loopback, on a demo
// database (SQLite) with the real catalogue: getPARAVEND of one branch, an answer of a few KB.
//   kept-alive - 1,000 calls in a row on one kept-alive connection, as a screen's calls go;
//   fresh      - the same 1,000 calls, each on a new connection (taking turns with the above);
//   50 clients - 50 clients on their own connections calling 20 times each, all at once;
//   slow       - calls on fresh connections while 200 connections trickle their request one
//                byte a second and 200 more are open and send nothing.
// Wall-clock figures (median, 99th percentile, largest), printed in one run.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "server/http/server_app.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

constexpr const char* kPath = "/rdm/vnd08600.rdmParGEral/getPARAVEND";
constexpr std::string_view kBody = R"({"args": ["0001"]})";
constexpr std::string_view kPartialRequest =
    "POST /rdm/vnd08600.rdmParGEral/getPARAVEND HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: ";

struct Target {
    int port;
    std::string token;
};

std::unique_ptr<httplib::Client> client(const Target& target, bool keepAlive) {
    auto made = std::make_unique<httplib::Client>("127.0.0.1", target.port);
    made->set_keep_alive(keepAlive);
    made->set_tcp_nodelay(true);  // as the desktop client
    made->set_bearer_token_auth(target.token);
    made->set_read_timeout(30s);
    return made;
}

// Times one call; aborts the program on a failed one, which would make every figure wrong.
Millis timedCall(httplib::Client& with) {
    const auto start = Clock::now();
    const auto answer = with.Post(kPath, std::string(kBody), "application/json");
    const auto took = Clock::now() - start;
    if (!answer || answer->status != 200 || answer->body.find("\"ok\":true") == std::string::npos) {
        std::fprintf(stderr, "chamada falhou\n");
        std::exit(1);
    }
    return took;
}

void report(const char* what, std::vector<Millis> times) {
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        return times[std::min(times.size() - 1, std::size_t(share * double(times.size())))].count();
    };
    std::printf("%-44s %6zu %9.2f %9.2f %9.2f\n", what, times.size(), at(0.5), at(0.99),
                times.back().count());
}

// A loopback connection from another address of 127.0.0.0/8 that the bench feeds by hand.
int rawConnection(const char* from, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(std::uint16_t(port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        std::fprintf(stderr, "conexão de %s falhou\n", from);
        std::exit(1);
    }
    return fd;
}

}  // namespace

int main() {
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    ::setrlimit(RLIMIT_NOFILE, &files);

    const auto dir = std::filesystem::temp_directory_path() /
                     ("vnd-http-latency-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        vnd::server::ServerConfig config;
        config.databaseUrl = "sqlite:" + (dir / "vnd.db").string();
        config.dataDir = dir / "data";
        config.demo = true;
        config.http.connectionsPerAddress = 1000;  // the slow clients all come from one address
        vnd::server::ServerApp server(config);
        const Target target{server.port(), server.token()};
        std::printf("%-44s %6s %9s %9s %9s\n", "ms por chamada (relógio)", "n", "mediana", "p99",
                    "maior");

        // The two kinds take turns, so that both meet the same moments of a shared machine.
        std::vector<Millis> kept;
        std::vector<Millis> fresh;
        const auto keptClient = client(target, true);
        for (int i = 0; i < 1000; ++i) {
            kept.push_back(timedCall(*keptClient));
            fresh.push_back(timedCall(*client(target, false)));
        }
        report("1.000 chamadas, conexão mantida", kept);
        report("1.000 chamadas, conexão nova a cada uma", fresh);

        constexpr int kClients = 50;
        std::vector<std::vector<Millis>> perClient(kClients);
        std::barrier start(kClients);
        const auto crowdStart = Clock::now();
        {
            std::vector<std::jthread> clients;
            for (int c = 0; c < kClients; ++c) {
                clients.emplace_back([&, c] {
                    const auto mine = client(target, true);
                    start.arrive_and_wait();
                    for (int i = 0; i < 20; ++i) perClient[std::size_t(c)].push_back(timedCall(*mine));
                });
            }
        }
        const Millis crowdTook = Clock::now() - crowdStart;
        std::vector<Millis> crowd;
        for (const auto& times : perClient) crowd.insert(crowd.end(), times.begin(), times.end());
        report("50 clientes ao mesmo tempo, 20 chamadas cada", crowd);
        std::printf("  (todas as 1.000 em %.0f ms)\n", crowdTook.count());

        std::vector<int> trickling;
        std::vector<int> idle;
        for (int i = 0; i < 200; ++i) {
            trickling.push_back(rawConnection("127.0.0.2", target.port));
            idle.push_back(rawConnection("127.0.0.3", target.port));
        }
        std::vector<Millis> beside;
        for (std::size_t round = 0; round < 5; ++round) {
            const auto roundStart = Clock::now();
            for (const int fd : trickling) {
                ::send(fd, kPartialRequest.data() + round, 1, MSG_NOSIGNAL);
            }
            for (int i = 0; i < 20; ++i) beside.push_back(timedCall(*client(target, false)));
            std::this_thread::sleep_until(roundStart + 1s);
        }
        report("com 200 conexões lentas e 200 paradas", beside);
        for (const int fd : trickling) ::close(fd);
        for (const int fd : idle) ::close(fd);
        server.stop();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
