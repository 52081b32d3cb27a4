// vnd-server --tls-cert FILE --tls-key FILE serves HTTPS: a client that trusts
// the certificate (a self-signed one made by the test, given as the CA file)
// calls it; one that does not is refused at connect; a plain-HTTP client is
// refused with a hint, without hanging. A wrong certificate or key file keeps
// the server from starting, with the file and the reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gateway/remote_connection.h"
#include "gateway/remote_errors.h"
#include "live_server_support.h"
#include "server_process_support.h"
#include "tests/support/self_signed_certificates.h"

namespace vnd::server {
namespace {

using namespace testing;
using ::testing::HasSubstr;

constexpr const char* kModule = "vnd08600.rdmParGEral";

class TlsServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { certificates_ = new vnd::testing::SelfSignedCertificates; }
    static void TearDownTestSuite() {
        delete certificates_;
        certificates_ = nullptr;
    }

    std::vector<std::string> tlsArguments(const std::string& cert, const std::string& key) const {
        return {"--tls-cert", cert, "--tls-key", key};
    }

    TempDir dir_;
    std::string url_ = "sqlite:" + (dir_.path() / "vnd.db").string();
    static vnd::testing::SelfSignedCertificates* certificates_;
};

vnd::testing::SelfSignedCertificates* TlsServerTest::certificates_ = nullptr;

TEST_F(TlsServerTest, ServesHttpsToAClientThatTrustsTheCertificateOnly) {
    ServerProcess server(
        VND_SERVER_BINARY, url_, dir_.path() / "data",
        tlsArguments(certificates_->cert("loopback"), certificates_->key("loopback")));

    RemoteConnection trusting(kModule, "https://127.0.0.1", server.port(), server.token(),
                              certificates_->cert("loopback"));
    trusting.connect();
    const ResultPacket answer = trusting.call("getPARAVEND", {std::string("0001")});
    EXPECT_TRUE(answer.ok) << answer.error;

    struct Case {
        const char* what;
        std::string host;
        std::string caFile;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"no CA file: the system does not know the authority", "https://127.0.0.1", "",
         "o certificado do servidor não foi verificado"},
        {"CA file of another authority", "https://127.0.0.1", certificates_->cert("other"),
         "o certificado do servidor não foi verificado"},
        {"plain HTTP to the TLS server", "http://127.0.0.1", "",
         "se o servidor usa conexão segura, informe o endereço com https://"},
    };
    for (const Case& c : cases) {
        RemoteConnection connection(kModule, c.host, server.port(), server.token(), c.caFile);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THAT([&] { connection.connect(); },
                    ::testing::ThrowsMessage<ConnectionError>(HasSubstr(c.reason)))
            << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
    }
    // The plain client's failed handshake left a line with its address and the reason.
    std::ifstream logFile(dir_.path() / "server.log");
    const std::string log{std::istreambuf_iterator<char>(logFile),
                          std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find("- TLS 127.0.0.1 handshake recusado: http request"), std::string::npos)
        << log;
    // A plain server given as https.
    ServerProcess plain(VND_SERVER_BINARY, "sqlite:" + (dir_.path() / "plain.db").string(),
                        dir_.path() / "plain-data");
    RemoteConnection mistaken(kModule, "https://127.0.0.1", plain.port(), plain.token(),
                              certificates_->cert("loopback"));
    EXPECT_THAT([&] { mistaken.connect(); }, ::testing::ThrowsMessage<ConnectionError>(
                                                 HasSubstr("o servidor não atende em https")));
}

TEST_F(TlsServerTest, AWrongCertificateOrKeyFileKeepsTheServerFromStartingAndIsNamed) {
    const std::string garbage = (dir_.path() / "lixo.pem").string();
    std::ofstream(garbage) << "isto não é PEM\n";
    // Private like a key should be, so that its content is what is refused.
    std::filesystem::permissions(garbage, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_write);
    const std::string missing = (dir_.path() / "nao-existe.pem").string();
    const std::string cert = certificates_->cert("loopback");
    const std::string key = certificates_->key("loopback");
    struct Case {
        std::string cert;
        std::string key;
        std::vector<std::string> texts;  // each must be in the message
    };
    const std::vector<Case> cases{
        {missing, key, {"Certificado TLS " + missing, "não foi possível ler o arquivo"}},
        {garbage, key, {"Certificado TLS " + garbage, "não tem um certificado PEM válido"}},
        {cert, missing, {"Chave TLS " + missing, "não foi possível ler o arquivo"}},
        {cert, garbage, {"Chave TLS " + garbage, "não tem uma chave privada PEM válida"}},
        {cert,
         certificates_->key("other"),
         {"Chave TLS " + certificates_->key("other"), "não corresponde ao certificado " + cert}},
    };
    for (const Case& c : cases) {
        // Under a time limit: a server that starts after all ends the run, not the
        // test.
        const ProgramRun run = runProgram(
            "/usr/bin/timeout",
            {"20", VND_SERVER_BINARY, "--db", url_, "--data-dir", (dir_.path() / "data").string(),
             "--listen", "127.0.0.1:0", "--tls-cert", c.cert, "--tls-key", c.key});
        EXPECT_EQ(run.status, 1) << c.cert << ' ' << c.key;
        EXPECT_EQ(run.output.find("escutando"), std::string::npos) << run.output;
        for (const std::string& text : c.texts) {
            EXPECT_NE(run.errors.find(text), std::string::npos) << text << " in: " << run.errors;
        }
    }
}

}  // namespace
}  // namespace vnd::server
