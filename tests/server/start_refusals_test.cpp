// vnd-server refuses to start on bad input, and says why: options (unknown, empty or repeated
// keys of the options file and of the command line), TLS files (missing, not matching, with a
// passphrase, readable by others), listen addresses (malformed, in use, beyond loopback without
// TLS), the database and the token file. Each case runs the built program: it must end with
// status 1 and a Portuguese message naming the cause, and never print that it is listening.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server_process_support.h"
#include "server_test_support.h"
#include "tests/support/self_signed_certificates.h"

namespace vnd::server {
namespace {

using namespace testing;

// A loopback port held by the test, so that the server finds it in use.
class HeldPort {
public:
    HeldPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(fd_, 1);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        // sin_port is in network byte order, so it is converted before being stored.
        port_ = ntohs(address.sin_port);
    }
    ~HeldPort() { ::close(fd_); }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;
    int port() const { return port_; }

private:
    // The listening socket, closed by the destructor.
    int fd_;
    int port_ = 0;
};

// Writes the text to the file and returns the path, so a case can create its file and name it in
// one expression.
std::string written(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
    return file.string();
}

// One refusal: a label printed on failure, the arguments that cause it, and fragments that must
// each appear in standard error.
struct Case {
    std::string name;
    std::vector<std::string> arguments;  // after --db and --data-dir
    std::vector<std::string> texts;      // each must be in the message
};

TEST(StartRefusalsTest, EachBadInputStopsTheStartWithStatusOneAndSaysWhy) {
    TempDir dir;
    const std::filesystem::path& d = dir.path();
    const vnd::testing::SelfSignedCertificates certificates;
    // The key of certificate "other" does not match cert, which the mismatched-key case relies on.
    const std::string cert = certificates.cert("loopback");
    const std::string key = certificates.key("loopback");
    // A copy of the key readable by group and others (0644), for the case of a key that others can
    // read.
    const std::string sharedKey = (d / "aberta.key").string();
    std::filesystem::copy_file(key, sharedKey);
    ::chmod(sharedKey.c_str(), 0644);
    const std::string lockedKey = (d / "senha.key").string();
    // The openssl tool writes the same key encrypted with a passphrase. The test stops here if
    // that command fails.
    ASSERT_EQ(std::system(("openssl pkey -in " + key + " -aes256 -passout pass:segredo -out " +
                           lockedKey + " 2>/dev/null")
                              .c_str()),
              0);
    const std::string misspeltTls =
        written(d / "tls.conf", "# HTTPS\ntls-key = \"" + key + "\"\ntls_cert = \"" + cert + "\"\n");
    const std::string unknownKey = written(d / "lisen.conf", "lisen = \"0.0.0.0:8600\"\n");
    const std::string emptyValue = written(d / "vazio.conf", "threads = 4\ntls-cert = \"\"\n");
    const std::string repeated =
        written(d / "dupla.conf", "listen = 127.0.0.1:0\nthreads = 4\nlisten = 127.0.0.1:1\n");
    // The held port stays in use for the whole loop, for the case that asks to listen on it.
    const HeldPort held;
    const std::string heldAddress = "127.0.0.1:" + std::to_string(held.port());

    // Apart from the listen-address cases, each case adds a loopback listen. A refusal must
    // therefore come from the input under test, not from the network.
    const std::vector<Case> cases{
        {"misspelt TLS key in the options file",
         {"--config", misspeltTls},
         {misspeltTls + ", linha 3", "chave desconhecida \"tls_cert\"", "quis dizer \"tls-cert\""}},
        {"unknown key in the options file",
         {"--config", unknownKey},
         {unknownKey + ", linha 1", "\"lisen\"", "\"listen\""}},
        {"empty value in the options file",
         {"--config", emptyValue},
         {emptyValue + ", linha 2", "\"tls-cert\" está sem valor"}},
        {"key given twice in the options file",
         {"--config", repeated},
         {repeated + ", linha 3", "\"listen\" já foi dada na linha 1"}},
        {"empty value on the command line", {"--tls-cert", "", "--tls-key", key}, {"--tls-cert está sem valor"}},
        {"unknown option", {"--lisen", "127.0.0.1:0"}, {"argumentos não esperados", "--lisen"}},
        {"option given twice", {"--listen", "127.0.0.1:0", "--listen", "127.0.0.1:1"},
         {"--listen foi dada mais de uma vez"}},
        {"number out of range", {"--threads", "0"}, {"--threads", "número de 1 a 256"}},
        {"certificate without key", {"--tls-cert", cert}, {"--tls-cert exige também --tls-key"}},
        {"certificate that does not exist",
         {"--tls-cert", (d / "nada.pem").string(), "--tls-key", key},
         {"Certificado TLS " + (d / "nada.pem").string(), "não foi possível ler"}},
        {"key of another certificate",
         {"--tls-cert", cert, "--tls-key", certificates.key("other")},
         {"não corresponde ao certificado"}},
        {"key with a passphrase", {"--tls-cert", cert, "--tls-key", lockedKey}, {"Chave TLS " + lockedKey, "sem senha"}},
        {"key readable by others",
         {"--tls-cert", cert, "--tls-key", sharedKey},
         {"Chave TLS " + sharedKey, "pode ser lida por outros usuários", "chmod 600"}},
        {"listen address without a port", {"--listen", "127.0.0.1"}, {"endereço inválido em --listen"}},
        {"IPv6 listen address without brackets", {"--listen", "::1:8600"}, {"[::1]:8600"}},
        {"port beyond 65535", {"--listen", "127.0.0.1:65536"}, {"endereço inválido em --listen"}},
        {"listen address in use",
         {"--listen", heldAddress},
         {"Não foi possível escutar em " + heldAddress, "endereço em uso"}},
        {"beyond loopback without TLS",
         {"--listen", "0.0.0.0:0"},
         {"sem TLS", "--tls-cert e --tls-key", "--plain-http"}},
    };
    for (const Case& c : cases) {
        // runProgram runs /usr/bin/timeout, giving it 20 seconds and then the server command with
        // --db and --data-dir.
        std::vector<std::string> arguments{"20", VND_SERVER_BINARY, "--db",
                                           "sqlite:" + (d / "vnd.db").string(), "--data-dir",
                                           (d / "data").string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // Only the first argument is checked for --listen, so every case that sets its own address
        // puts --listen first.
        if (c.arguments.empty() || c.arguments.front() != "--listen") {
            arguments.insert(arguments.end(), {"--listen", "127.0.0.1:0"});
        }
        // Under a time limit: a server that starts after all ends the run, not the test.
        const ProgramRun run = runProgram("/usr/bin/timeout", arguments);
        // Only the server's own exit status 1 passes. Any other status, such as one left by the
        // time limit, fails the case.
        EXPECT_EQ(run.status, 1) << c.name << ": " << run.errors;
        // Standard output is where the listening line would appear, and it must not be there.
        EXPECT_EQ(run.output.find("escutando"), std::string::npos) << c.name << ": " << run.output;
        // rfind from position 0 matches only at the very start: standard error must begin with
        // "vnd-server: ".
        EXPECT_EQ(run.errors.rfind("vnd-server: ", 0), 0u) << c.name << ": " << run.errors;
        for (const std::string& text : c.texts) {
            EXPECT_NE(run.errors.find(text), std::string::npos)
                << c.name << ": \"" << text << "\" not in: " << run.errors;
        }
    }
}

// The database and the data folder: what the operator gets when a path is wrong.
TEST(StartRefusalsTest, AnUnusableDatabaseOrTokenNamesThePathAndWhatToDo) {
    TempDir dir;
    const std::filesystem::path& d = dir.path();
    const std::filesystem::path badTokenDir = d / "token-ruim";
    // The token file gets owner-only permissions (0600), so permissions are not the cause and its
    // content is what must be refused.
    std::filesystem::create_directories(badTokenDir);
    written(badTokenDir / "server.token", "curto\n");
    ::chmod((badTokenDir / "server.token").c_str(), 0600);
    // The folder nao-existe is never created.
    const std::string missingFolderDb = (d / "nao-existe" / "vnd.db").string();
    const std::vector<Case> cases{
        {"database in a folder that does not exist",
         {"--db", "sqlite:" + missingFolderDb, "--data-dir", (d / "data").string()},
         {"Não foi possível abrir o banco " + missingFolderDb, "a pasta do arquivo não existe"}},
        {"invalid token file",
         {"--db", "sqlite:" + (d / "vnd.db").string(), "--data-dir", badTokenDir.string()},
         {(badTokenDir / "server.token").string(), "está inválido", "remova-o"}},
        {"no data folder",
         {"--db", "sqlite:" + (d / "vnd.db").string()},
         {"falta a opção --data-dir"}},
        {"no database", {"--data-dir", (d / "data").string()}, {"falta a opção obrigatória --db"}},
    };
    for (const Case& c : cases) {
        // These cases give their own --db and --data-dir, or leave one out, so only the listen
        // address is fixed here. The "vnd-server: " prefix is not checked in this test.
        std::vector<std::string> arguments{"20", VND_SERVER_BINARY, "--listen", "127.0.0.1:0"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run = runProgram("/usr/bin/timeout", arguments);
        EXPECT_EQ(run.status, 1) << c.name << ": " << run.errors;
        EXPECT_EQ(run.output.find("escutando"), std::string::npos) << c.name << ": " << run.output;
        for (const std::string& text : c.texts) {
            EXPECT_NE(run.errors.find(text), std::string::npos)
                << c.name << ": \"" << text << "\" not in: " << run.errors;
        }
    }
}

}  // namespace
}  // namespace vnd::server
