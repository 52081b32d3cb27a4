// The remote connection over HTTPS: a server whose certificate verifies against the CA file
// given is called as over HTTP; a certificate that does not verify (unknown authority, other
// name), a plain server given as https:// and a TLS server given as http:// are refused at
// connect with a Portuguese reason, within seconds. The certificates are made by the test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gateway/remote_connection.h"
#include "gateway/remote_errors.h"
#include "remote_peer.h"
#include "tests/support/self_signed_certificates.h"

namespace vnd {
namespace {

using ::testing::HasSubstr;
using testing::RemotePeer;

constexpr const char* kModule = "vnd08600.rdmParGEral";

// The certificates are created once for the whole suite and shared through a static pointer, which
// is freed and reset in TearDownTestSuite.
class RemoteConnectionTlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { certificates_ = new testing::SelfSignedCertificates; }
    static void TearDownTestSuite() {
        delete certificates_;
        certificates_ = nullptr;
    }

    // Builds a RemotePeer with the default 64 MiB body limit on an SSLServer that uses the named
    // certificate and key.
    static std::unique_ptr<RemotePeer> tlsPeer(const std::string& name) {
        return std::make_unique<RemotePeer>(
            64 << 20, std::make_unique<httplib::SSLServer>(certificates_->cert(name).c_str(),
                                                           certificates_->key(name).c_str()));
    }

    static testing::SelfSignedCertificates* certificates_;
};

testing::SelfSignedCertificates* RemoteConnectionTlsTest::certificates_ = nullptr;

TEST_F(RemoteConnectionTlsTest, CallsAServerWhoseCertificateVerifiesAgainstTheCaFile) {
    auto peer = tlsPeer("loopback");
    // The peer's own certificate file is given as the CA file it is verified against.
    RemoteConnection connection(kModule, "https://127.0.0.1", peer->port(), "segredo",
                                certificates_->cert("loopback"));
    EXPECT_TRUE(connection.secure());
    connection.connect();
    peer->answer(R"({"ok":true,"result":null,"refs":[]})");
    EXPECT_TRUE(connection.call("getBANCO", {}).ok);
    const auto requests = peer->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/rdm/vnd08600.rdmParGEral/getBANCO");
    EXPECT_EQ(requests[0].authorization, "Bearer segredo");
}

TEST_F(RemoteConnectionTlsTest, RefusesWhatDoesNotVerifyOrSpeaksTheOtherProtocolWithoutHanging) {
    struct Case {
        const char* what;
        const char* scheme;
        const char* peerCertificate;  // null: a plain HTTP peer
        std::string caFile;
        std::string reason;
    };
    const std::string unverified = "o certificado do servidor não foi verificado";
    // An empty CA file leaves verification to the system's authorities, which do not know these
    // test certificates. The last two cases send the wrong protocol to the peer.
    const std::vector<Case> cases{
        {"authority unknown to the system", "https://", "loopback", "", unverified},
        {"certificate of another host", "https://", "other", certificates_->cert("other"),
         unverified},
        {"CA file that is not the issuer", "https://", "loopback", certificates_->cert("other"),
         unverified},
        {"plain server given as https", "https://", nullptr, certificates_->cert("loopback"),
         "o servidor não atende em https"},
        {"TLS server given as http", "http://", "loopback", "",
         "se o servidor usa conexão segura, informe o endereço com https://"},
    };
    for (const Case& c : cases) {
        // A null certificate name selects a plain HTTP RemotePeer.
        auto peer = c.peerCertificate ? tlsPeer(c.peerCertificate) : std::make_unique<RemotePeer>();
        RemoteConnection connection(kModule, std::string(c.scheme) + "127.0.0.1", peer->port(),
                                    "segredo", c.caFile);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THAT([&] { connection.connect(); },
                    ::testing::ThrowsMessage<ConnectionError>(HasSubstr(c.reason)))
            << c.what;
        // Every refusal must happen at connect() within 5 s, with no POST reaching the peer.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
        EXPECT_FALSE(connection.connected()) << c.what;
        EXPECT_TRUE(peer->requests().empty()) << c.what;
    }
}

TEST_F(RemoteConnectionTlsTest, AnUnreadableCaFileIsNamed) {
    auto peer = tlsPeer("loopback");
    // A CA path that does not exist is reported with the exact path quoted in the message.
    RemoteConnection connection(kModule, "https://127.0.0.1", peer->port(), "segredo",
                                "/nao/existe/ca.pem");
    EXPECT_THAT([&] { connection.connect(); },
                ::testing::ThrowsMessage<ConnectionError>(
                    "Não foi possível ler o arquivo da autoridade certificadora "
                    "\"/nao/existe/ca.pem\"."));
}

}  // namespace
}  // namespace vnd
