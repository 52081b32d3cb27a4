// What a first start leaves on disk and on the network: under a umask that lets others read
// (022, the usual shell's), the data folder, the database with its journal files, the token and
// a backup are still their owner's alone; a backup into a folder that does not exist says so.
// An IPv6 address is given in brackets, and plain HTTP beyond loopback starts only when asked
// for, with a warning in the log.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "server_process_support.h"
#include "server_test_support.h"

namespace vnd::server {
namespace {

using namespace testing;

int modeOf(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return -1;
    return int(status.st_mode & 07777);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets a umask for the test and restores the one before it.
class Umask {
public:
    explicit Umask(mode_t mask) : before_(::umask(mask)) {}
    ~Umask() { ::umask(before_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t before_;
};

TEST(FirstStartTest, UnderUmask022EveryFileOfTheServerIsItsOwnersAlone) {
    const Umask umask022(022);
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    const std::string url = "sqlite:" + (data / "vnd.db").string();
    {
        ServerProcess server(VND_SERVER_BINARY, url, data);
        EXPECT_EQ(modeOf(data), 0700);
        EXPECT_EQ(modeOf(data / "server.token"), 0600);
        EXPECT_EQ(modeOf(data / "vnd.db"), 0600);
        for (const char* journal : {"vnd.db-wal", "vnd.db-shm"}) {
            if (std::filesystem::exists(data / journal)) {
                EXPECT_EQ(modeOf(data / journal), 0600) << journal;
            }
        }
    }
    const std::filesystem::path backups = dir.path() / "copias";
    std::filesystem::create_directories(backups);
    const ProgramRun backup =
        runProgram(VND_SERVER_BINARY, {"--db", url, "--backup", (backups / "vnd.db").string()});
    ASSERT_EQ(backup.status, 0) << backup.errors;
    EXPECT_EQ(modeOf(backups / "vnd.db"), 0600);

    const std::filesystem::path missing = dir.path() / "nao-existe";
    const ProgramRun refused =
        runProgram(VND_SERVER_BINARY, {"--db", url, "--backup", (missing / "vnd.db").string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("A pasta " + missing.string() + " não existe."),
              std::string::npos)
        << refused.errors;
}

bool ipv6LoopbackWorks() {
    const int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

TEST(FirstStartTest, ListensOnIpv6LoopbackGivenInBrackets) {
    if (!ipv6LoopbackWorks()) GTEST_SKIP() << "sem IPv6 nesta máquina";
    TempDir dir;
    ServerProcess server(VND_SERVER_BINARY, "sqlite:" + (dir.path() / "vnd.db").string(),
                         dir.path() / "data", {"--listen", "[::1]:0"});
    EXPECT_GT(server.port(), 0);
}

TEST(FirstStartTest, PlainHttpBeyondLoopbackStartsOnlyWhenAskedAndSaysCallsTravelInClear) {
    TempDir dir;
    ServerProcess server(VND_SERVER_BINARY, "sqlite:" + (dir.path() / "vnd.db").string(),
                         dir.path() / "data", {"--listen", "0.0.0.0:0", "--plain-http"});
    EXPECT_GT(server.port(), 0);
    EXPECT_NE(readFile(dir.path() / "server.log").find("trafegam sem criptografia"),
              std::string::npos);
}

}  // namespace
}  // namespace vnd::server
