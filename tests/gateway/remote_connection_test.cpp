/*
 * Tests RemoteConnection against a scripted loopback peer. Each test queues JSON answers with
 * peer.answer, makes calls, then checks the recorded requests (path, bearer token, content type,
 * body, client port) and the values or exceptions that come back. The cases cover argument
 * encoding, by-reference write-back, CheckResultServ unpacking, the Portuguese ConnectionError
 * texts for transport and envelope failures, keep-alive reuse, reconnection after idling, and
 * connect-time failures. HttpPeer and SilentPort provide servers the scripted peer cannot imitate:
 * custom routes, slow or chunked answers, and a port that never replies. Answers must be queued
 * before the call they serve, because the peer pops them in order and answers 500 when none is
 * left.
 */
#include "gateway/remote_connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "gateway/check_result.h"
#include "gateway/packet_json.h"
#include "gateway/remote_errors.h"
#include "remote_peer.h"

namespace vnd {
namespace {

using ::testing::HasSubstr;
using testing::RemotePeer;
using ::testing::ThrowsMessage;

// Module name that lands in every request path as /rdm/<module>/<method>, as the path check in the
// first test shows.
constexpr const char* kModule = "vnd08600.rdmParGEral";

// The row holds non-ASCII letters, so comparing the decoded packet with this one checks that UTF-8
// text survives the JSON round trip.
DataPacket branchPacket() {
    DataPacket p;
    p.fields = {{"CDFILIAL", FieldType::String, 4}, {"NMFILIAL", FieldType::String, 40}};
    p.rows = {{std::string("0001"), std::string("São João")}};
    return p;
}

// Builds a success envelope. For example, okAnswer("null", R"(["T"])") gives
// {"ok":true,"result":null,"refs":["T"]}. The default empty refs array suits calls that pass
// nothing by reference.
std::string okAnswer(const std::string& result, const std::string& refs = "[]") {
    return R"({"ok":true,"result":)" + result + R"(,"refs":)" + refs + "}";
}

class RemoteConnectionTest : public ::testing::Test {
protected:
    // peer is declared before connection, so it is built first and peer.port() is already valid
    // here. connect() records no POST, so every test starts with an empty request list.
    RemoteConnectionTest() : connection(kModule, "127.0.0.1", peer.port(), "segredo") {
        connection.connect();
    }
    RemotePeer peer;
    RemoteConnection connection;
};

TEST_F(RemoteConnectionTest, SendsEveryArgumentKindInItsWireForm) {
    ChangeLog log;
    log.fields = {{"CDFILIAL", FieldType::String, 4}};
    log.changes = {{ChangeOp::Delete, {std::string("0002")}, {}}};
    DataPacket packet = branchPacket();
    std::string selection = "_0001_";
    // Exactly one ref value is answered, matching the single byRef argument, because a count
    // mismatch makes the call throw.
    peer.answer(okAnswer("null", R"(["T"])"));

    connection.call("getPRODUTO",
                    {"Ação \"x\"", byRef(selection), true, false, 2.5, 3.0, 1e19, packet, log,
                     RemoteArgument::null()});

    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/rdm/vnd08600.rdmParGEral/getPRODUTO");
    EXPECT_EQ(requests[0].authorization, "Bearer segredo");
    EXPECT_THAT(requests[0].contentType, HasSubstr("application/json"));
    // Numbers go out in shortest form: 3.0 becomes 3 and 1e19 becomes 1e+19. Packets and change
    // logs are embedded exactly as toJson renders them.
    EXPECT_EQ(requests[0].body,
              R"({"args":["Ação \"x\"",{"ref":"_0001_"},true,false,2.5,3,1e+19,)" + toJson(packet) +
                  "," + toJson(log) + ",null]}");
}

// A NaN and a string ending in byte 0xff are rejected with PacketError while encoding. The final
// check that no request was recorded proves neither call reached the peer.
TEST_F(RemoteConnectionTest, ArgumentsThatCannotTravelAreRefusedBeforeSending) {
    EXPECT_THAT(
        [&] {
            connection.call("SetTaxaAdmParc", {"001", std::nan("")});
        },
        ThrowsMessage<PacketError>(HasSubstr("não finito")));
    EXPECT_THAT([&] { connection.call("getCfop", {std::string("5102\xff")}); },
                ThrowsMessage<PacketError>(HasSubstr("não é UTF-8")));
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(RemoteConnectionTest, ByReferenceTextsTakeTheServersFinalValues) {
    std::string first = "a";
    std::string second = "b";
    peer.answer(okAnswer("null", R"(["primeiro","segundo ç"])"));
    // Only byRef arguments take part in write-back. The two refs fill first and second in order,
    // and "fixo" is skipped.
    connection.call("setAtuaCaixa", {byRef(first), "fixo", byRef(second)});
    EXPECT_EQ(first, "primeiro");
    EXPECT_EQ(second, "segundo ç");

    // An answer with the wrong number of final values changes no variable.
    peer.answer(okAnswer("null", R"(["só um"])"));
    // The answer carries one ref for two byRef arguments. The counts are checked before any
    // assignment, so both variables keep their earlier values.
    EXPECT_THAT(
        [&] {
            connection.call("setAtuaCaixa", {byRef(first), byRef(second)});
        },
        ThrowsMessage<ConnectionError>(HasSubstr("1 valores por referência para 2")));
    EXPECT_EQ(first, "primeiro");
    EXPECT_EQ(second, "segundo ç");

    // A refused call has no final values: the variables keep theirs.
    peer.answer(R"({"ok":false,"error":"Seleção vazia."})");
    // An ok:false answer does not make call() throw; it returns the refusal, and only
    // CheckResultServ turns it into an exception. No refs are applied.
    connection.call("setAtuaCaixa", {byRef(first), byRef(second)});
    EXPECT_EQ(first, "primeiro");
}

// The five answers are consumed in the order of the five calls below. Two identical refusals are
// queued because each of the last two calls takes one.
TEST_F(RemoteConnectionTest, CheckResultServYieldsThePayloadOrRaisesTheServersText) {
    const std::string packet = toJson(branchPacket());
    peer.answer(okAnswer(packet));
    peer.answer(okAnswer("null"));
    // Array result of four elements: two packets, a text and an empty text. Each element is read
    // with its typed accessor.
    peer.answer(okAnswer("[" + packet + "," + packet + R"(,"série em uso","")" + "]"));
    peer.answer(R"({"ok":false,"error":"Filial 0009 não cadastrada."})");
    peer.answer(R"({"ok":false,"error":"Filial 0009 não cadastrada."})");

    EXPECT_EQ(CheckResultServ(connection.call("getPARAVEND", {"0001"}), true, 0).packet(),
              branchPacket());
    EXPECT_TRUE(CheckResultServ(connection.call("ReplicaImpProd", {"0001"}), true, 0).isNull());

    const ResultPayload series =
        CheckResultServ(connection.call("getNrSerieNFCe", {"0001", "1", "001", "1"}), true, 0);
    ASSERT_EQ(series.size(), 4u);
    EXPECT_EQ(series[0].packet(), branchPacket());
    EXPECT_EQ(series[1].packet(), branchPacket());
    EXPECT_EQ(series[2].text(), "série em uso");
    // Index 4 needs at least 5 elements, so the error names 5. Asking for a packet from a text
    // element also throws ServerError.
    EXPECT_THAT([&] { (void)series[4]; },
                ThrowsMessage<ServerError>(HasSubstr("pelo menos 5 elementos")));
    EXPECT_THAT([&] { (void)series[2].packet(); },
                ThrowsMessage<ServerError>(HasSubstr("esperado um pacote de dados")));

    // With true, a refusal raises ServerError carrying exactly the server's text. With false, the
    // same refusal yields a null payload.
    EXPECT_THAT([&] { CheckResultServ(connection.call("getPARAVEND", {"0009"}), true, 0); },
                ThrowsMessage<ServerError>("Filial 0009 não cadastrada."));
    EXPECT_TRUE(CheckResultServ(connection.call("getPARAVEND", {"0009"}), false, 0).isNull());
}

// Each tuple is an HTTP status, a body and the substring expected in the ConnectionError. A 400
// with an error text quotes it, and one without ends the sentence with a period. The 200 cases
// show that a malformed envelope, a row whose value count differs from its field count, or a
// non-text ref are all rejected inside call().
TEST_F(RemoteConnectionTest, TransportRefusalsBecomePortugueseErrors) {
    const std::vector<std::tuple<int, std::string, std::string>> cases = {
        {401, R"({"ok":false,"error":"x"})", "token de acesso ausente ou inválido"},
        {404, R"({"ok":false,"error":"x"})",
         "não conhece o método \"getPARAVEND\" do módulo \"vnd08600.rdmParGEral\""},
        {400, R"({"ok":false,"error":"Argumento 1: esperado um texto."})",
         "recusou a chamada de \"getPARAVEND\": Argumento 1: esperado um texto."},
        {400, "", "recusou a chamada de \"getPARAVEND\"."},
        {413, "", "excede o tamanho máximo aceito"},
        {503, "", "respondeu à chamada de \"getPARAVEND\" com o código HTTP 503"},
        {200, "não é json", "Resposta inválida do servidor de aplicação"},
        {200, R"({"ok":true})", "falta o resultado"},
        {200, R"({"result":null})", "falta o indicador \"ok\""},
        {200, R"({"ok":false})", "não traz o texto do erro"},
        {200, okAnswer(R"({"fields":[],"rows":[[1]]})"), "a linha 1 tem 1 valores para 0"},
        {200, okAnswer("null", R"([1])"), "\"refs\" deve conter apenas textos"},
    };
    // Each iteration queues one answer for one call, so a case that failed to consume its answer
    // would shift every later case.
    for (const auto& [status, body, message] : cases) {
        peer.answer(body, status);
        EXPECT_THAT([&] { connection.call("getPARAVEND", {"0001"}); },
                    ThrowsMessage<ConnectionError>(HasSubstr(message)))
            << status << " " << body;
    }
    // The connection stays usable after a refusal.
    peer.answer(okAnswer("null"));
    // After all twelve refusals the same connection object still completes a call.
    EXPECT_TRUE(connection.call("getPARAVEND", {"0001"}).ok);
}

// remotePort is the client's side of the TCP connection, so an equal port on all three requests
// means a single socket was reused.
TEST_F(RemoteConnectionTest, CallsShareOneKeptAliveConnection) {
    for (int i = 0; i < 3; ++i) peer.answer(okAnswer("null"));
    for (int i = 0; i < 3; ++i) connection.call("getBANCO", {});
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].remotePort, requests[0].remotePort);
    EXPECT_EQ(requests[2].remotePort, requests[0].remotePort);
}

// The 700 ms sleep must outlast the connection's idle limit for the second call to open a new
// socket (a different port). The third call follows at once and reuses that new socket.
TEST_F(RemoteConnectionTest, AConnectionLeftIdleIsNotReusedSoTheServerCannotCloseItUnderACall) {
    for (int i = 0; i < 3; ++i) peer.answer(okAnswer("null"));
    connection.call("getBANCO", {});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    connection.call("getBANCO", {});
    connection.call("getBANCO", {});
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_NE(requests[1].remotePort, requests[0].remotePort);
    EXPECT_EQ(requests[2].remotePort, requests[1].remotePort);
}

// The refused call never reaches the peer. After connect() again, only the one successful POST is
// recorded.
TEST_F(RemoteConnectionTest, DisconnectedConnectionRefusesCalls) {
    connection.disconnect();
    EXPECT_FALSE(connection.connected());
    EXPECT_THAT([&] { connection.call("getBANCO", {}); },
                ThrowsMessage<ConnectionError>(HasSubstr("não está aberta")));
    connection.connect();
    peer.answer(okAnswer("null"));
    EXPECT_TRUE(connection.call("getBANCO", {}).ok);
    EXPECT_EQ(peer.requests().size(), 1u);
}

// The scoped RemotePeer frees its port on destruction, leaving a port on which nothing listens.
TEST(RemoteConnection, ARefusedConnectionIsReportedAndLeavesItClosed) {
    int port = 0;
    {
        RemotePeer gone;
        port = gone.port();
    }
    // The host is given with a scheme and a trailing slash, and host() reports it reduced to the
    // bare address.
    RemoteConnection connection(kModule, "http://127.0.0.1/", port, "segredo");
    EXPECT_EQ(connection.host(), "127.0.0.1");
    EXPECT_THAT([&] { connection.connect(); },
                ThrowsMessage<ConnectionError>(
                    "Não foi possível conectar ao servidor de aplicação em 127.0.0.1:" +
                    std::to_string(port) + ": conexão recusada ou servidor inacessível."));
    EXPECT_FALSE(connection.connected());
}

// An HTTP server on an ephemeral 127.0.0.1 port with the given routes, for answers that the
// scripted peer does not give (none on the health route, a slow one, one without a length).
class HttpPeer {
public:
    // Routes are installed before binding. The constructor then waits until the listener thread is
    // running, because a stop() issued before it would be lost and the join in the destructor
    // would wait forever.
    explicit HttpPeer(const std::function<void(httplib::Server&)>& routes) {
        routes(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpPeer() {
        server_.stop();
        listener_.join();
    }
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;
    int port() const { return port_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread listener_;
};

// A port that accepts connections (the kernel completes them) but never answers.
class SilentPort {
public:
    // Binds to loopback port 0, listens with a backlog of 4 and reads the chosen port back with
    // getsockname. It never calls accept, so connections complete in the kernel backlog but
    // nothing is ever answered. A setup failure is reported with ADD_FAILURE, leaving port_ at 0.
    SilentPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(socket_, 4) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no listening socket";
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(socket_); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

TEST(RemoteConnection, ConnectFailsWithinSecondsWithAPlainReason) {
    int closedPort = 0;
    {
        RemotePeer gone;
        closedPort = gone.port();
    }
    SilentPort silent;
    // No routes are installed, so the health route answers 404, as an unrelated web server would.
    HttpPeer foreign([](httplib::Server&) {});  // any other web server: 404 on the health route
    const std::string at = "servidor de aplicação em 127.0.0.1:";
    const std::vector<std::tuple<int, std::string, std::chrono::seconds>> cases = {
        {closedPort,
         "Não foi possível conectar ao " + at + std::to_string(closedPort) +
             ": conexão recusada ou servidor inacessível.",
         std::chrono::seconds(1)},
        {silent.port(),
         "Não foi possível conectar ao " + at + std::to_string(silent.port()) +
             ": falha ao receber a resposta; se o servidor usa conexão segura, informe o "
             "endereço com https://.",
         std::chrono::seconds(5)},
        {foreign.port(),
         "O endereço 127.0.0.1:" + std::to_string(foreign.port()) +
             " não responde como servidor de aplicação (HTTP 404).",
         std::chrono::seconds(1)},
    };
    for (const auto& [port, message, limit] : cases) {
        RemoteConnection connection(kModule, "127.0.0.1", port, "segredo");
        const auto started = std::chrono::steady_clock::now();
        EXPECT_THAT([&] { connection.connect(); }, ThrowsMessage<ConnectionError>(message));
        EXPECT_LT(std::chrono::steady_clock::now() - started, limit) << message;
        EXPECT_FALSE(connection.connected());
    }
}

// The POST handler sleeps 6 s, longer than the 5 s allowed for the silent-port connect above, so
// the call must not apply that limit. The empty /health handler returns 200, which lets connect()
// succeed.
TEST(RemoteConnection, ACallWaitsForASlowServerInsteadOfReportingAFailure) {
    // A save the server takes long to apply is applied: a call that gave up would tell the
    // user it failed.
    HttpPeer slow([](httplib::Server& server) {
        server.Get("/health", [](const httplib::Request&, httplib::Response&) {});
        server.Post(".*", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::seconds(6));
            response.set_content(okAnswer("null"), "application/json");
        });
    });
    RemoteConnection connection(kModule, "127.0.0.1", slow.port(), "segredo");
    connection.connect();
    EXPECT_TRUE(connection.call("setAliquota", {"0001"}).ok);
}

TEST(RemoteConnection, AnswersWithoutALengthAreReadWhole) {
    // Sent in pieces without Content-Length: the buffer grows as they come and still gets the
    // parser's padding.
    DataPacket packet = branchPacket();
    // Adds 3000 rows so the answer far exceeds one 777-byte piece.
    for (int i = 0; i < 3000; ++i) packet.rows.push_back({std::to_string(i), std::string(40, 'x')});
    packet.fields[0].size = 8;
    const std::string answer = okAnswer(toJson(packet));
    HttpPeer chunked([&answer](httplib::Server& server) {
        server.Get("/health", [](const httplib::Request&, httplib::Response&) {});
        server.Post(".*", [&answer](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "application/json", [&answer](std::size_t offset, httplib::DataSink& sink) {
                    // The provider is called with a growing offset. Each call writes at most 777
                    // bytes and calls done() once the last byte is written, so the final piece may
                    // be shorter.
                    const std::size_t piece = std::min<std::size_t>(777, answer.size() - offset);
                    sink.write(answer.data() + offset, piece);
                    if (offset + piece == answer.size()) sink.done();
                    return true;
                });
        });
    });
    RemoteConnection connection(kModule, "127.0.0.1", chunked.port(), "segredo");
    connection.connect();
    EXPECT_EQ(connection.call("getPRODUTO", {}).result.packet(), packet);
}

TEST(RemoteConnection, BodiesOverTheServersLimitAreReportedAsSuch) {
    // The peer's HTTP layer refuses bodies over 1000 bytes with 413 before the handler runs. That
    // is why both sizes get the same message and nothing is recorded.
    RemotePeer peer(1000);
    RemoteConnection connection(kModule, "127.0.0.1", peer.port(), "segredo");
    connection.connect();
    for (std::size_t size : {2000u, 5'000'000u}) {
        EXPECT_THAT([&] { connection.call("setAliquota", {std::string(size, 'x')}); },
                    ThrowsMessage<ConnectionError>(
                        "A chamada de \"setAliquota\" excede o tamanho máximo aceito pelo "
                        "servidor de aplicação."));
    }
    EXPECT_TRUE(peer.requests().empty());
}

TEST(RemoteConnection, ServerStoppedDuringUseIsATransportFailure) {
    auto peer = std::make_unique<RemotePeer>();
    RemoteConnection connection(kModule, "127.0.0.1", peer->port(), "segredo");
    connection.connect();
    // Destroying the peer stops its server after connect(), so the call finds no server and fails
    // as a transport error.
    peer.reset();
    EXPECT_THAT([&] { connection.call("getBANCO", {}); },
                ThrowsMessage<ConnectionError>(HasSubstr("Falha na chamada de \"getBANCO\"")));
}

// Constructor checks: an empty host, a host containing a slash, ports 0 and 65536, and a module
// name with path segments. call() checks the method name before sending, which is why no request
// is recorded.
TEST(RemoteConnection, UnsoundAddressesAndNamesAreRefused) {
    auto make = [](std::string module, std::string host, int port) {
        RemoteConnection c(std::move(module), std::move(host), port, "t");
    };
    EXPECT_THAT([&] { make(kModule, "", 8080); },
                ThrowsMessage<ConnectionError>(HasSubstr("Endereço do servidor de aplicação")));
    EXPECT_THAT([&] { make(kModule, "servidor/rdm", 8080); },
                ThrowsMessage<ConnectionError>(HasSubstr("Endereço")));
    EXPECT_THAT([&] { make(kModule, "servidor", 0); },
                ThrowsMessage<ConnectionError>(HasSubstr("Porta do servidor de aplicação")));
    EXPECT_THAT([&] { make(kModule, "servidor", 65536); },
                ThrowsMessage<ConnectionError>(HasSubstr("Porta")));
    EXPECT_THAT([&] { make("vnd08600/../x", "servidor", 80); },
                ThrowsMessage<ConnectionError>(HasSubstr("Nome de módulo remoto inválido")));

    RemotePeer peer;
    RemoteConnection connection(kModule, "127.0.0.1", peer.port(), "t");
    connection.connect();
    EXPECT_THAT([&] { connection.call("get/../x", {}); },
                ThrowsMessage<ConnectionError>(HasSubstr("Nome de método remoto inválido")));
    EXPECT_TRUE(peer.requests().empty());
}

}  // namespace
}  // namespace vnd
