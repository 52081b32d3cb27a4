// The HTTP front refuses every bad request with its status before a method runs or a
// database connection is opened, and dispatches good ones by name without regard to case.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "gateway/packet_json.h"
#include "gateway/remote_connection.h"
#include "server/http/rdm_http_server.h"
#include "server_test_support.h"

namespace vnd::server {
namespace {

using testing::argsBody;
using testing::HttpAnswer;
using testing::JsonAnswer;
using testing::postCall;

// The module name in mixed case; NamesMatchWithoutRegardToCaseAndReferencesComeBack posts it all
// in capitals and must still reach the methods registered under this spelling.
constexpr std::string_view kModule = "vnd08600.rdmParGEral";
// Thirty-two characters; the refused cases change only the case of the last one or add a
// thirty-third, so a token that merely starts like this one or differs only in case gets 401.
constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";
// 64 << 10 is 65536 bytes. The over-limit body puts exactly this many characters inside a quoted
// argument, so the JSON around them pushes it past the limit and the server answers 413.
constexpr std::size_t kBodyLimit = 64 << 10;

// One four-character text field CDFILIAL with a single row "0001". getForm answers with this
// packet, and the test expects toJson of a second call, so both calls must build the same packet.
DataPacket formPacket() {
    return DataPacket{{{"CDFILIAL", FieldType::String, 4}}, {{std::string("0001")}}};
}

// A packet's JSON of a few megabytes, larger than any one write of the answer.
const std::string& largeJson() {
    // Built once, on first use, and shared by getForm's answer and the text the payload test
    // expects. 40000 rows of about 75 characters each come to roughly 3 MB before the JSON
    // framing.
    static const std::string json = [] {
        DataPacket packet{{{"NMFILIAL", FieldType::String, 0}}, {}};
        for (int i = 0; i < 40000; ++i) {
            packet.rows.push_back({"Filial nº " + std::to_string(i) + std::string(60, 'x')});
        }
        return toJson(packet);
    }();
    return json;
}

// Members are destroyed in reverse order, so server_ goes first. The methods' lambdas capture this
// and touch runs_, which must outlive the server's workers.
class HttpDispatchTest : public ::testing::Test {
protected:
    HttpDispatchTest() {
        // getProbe counts its runs, so the refusal test can show that no bad request reached it.
        // It appends "|" and its first argument to the by-reference text: ref "x" with "abc" comes
        // back as "x|abc".
        catalogue_.add(kModule, RemoteMethod{
                                    .name = "getProbe",
                                    .signature = {ArgKind::Text, ArgKind::TextRef, ArgKind::Boolean,
                                                  ArgKind::Number, ArgKind::ChangeLog},
                                    .writes = false,
                                    .run = [this](db::Connection&, CallArguments& args) -> Payload {
                                        ++runs_;
                                        args.textRef(1) += "|" + args.text(0);
                                        return std::nullopt;
                                    },
                                });
        // Answers in the payload form its first argument names, with a by-reference text.
        catalogue_.add(kModule, RemoteMethod{
                                    .name = "getForm",
                                    .signature = {ArgKind::Text, ArgKind::TextRef},
                                    .writes = false,
                                    .run = [](db::Connection&, CallArguments& args) -> Payload {
                                        // The reference is set to "fim" whatever the form. Any
                                        // first argument other than "packet" or "json" returns no
                                        // payload, which the answer shows as result null.
                                        args.textRef(1) = "fim";
                                        if (args.text(0) == "packet") return formPacket();
                                        if (args.text(0) == "json") return PacketJson{largeJson()};
                                        return std::nullopt;
                                    },
                                });
        // Port 0 lets the system choose a free port, which server_->port() then reports. Two
        // threads and a one-second idle timeout are what the keep-alive tests below rely on.
        server_ = std::make_unique<RdmHttpServer>(
            catalogue_, std::string(kToken), "sqlite:" + databaseFile().string(),
            HttpOptions{.host = "127.0.0.1",
                        .port = 0,
                        .bodyLimit = kBodyLimit,
                        .threads = 2,
                        .idleTimeout = std::chrono::seconds(1)});
    }

    // Only the path is built here. A test that finds no file at it afterwards knows the server
    // never opened its SQLite database.
    std::filesystem::path databaseFile() const { return dir_.path() / "probe.db"; }
    HttpAnswer call(std::string_view method, const std::string& body,
                    std::string_view token = kToken) {
        return postCall(server_->port(), token, kModule, method, body);
    }

    testing::TempDir dir_;
    MethodCatalogue catalogue_;
    // Atomic because the methods run on the server's worker threads while the test body reads the
    // count.
    std::atomic<int> runs_ = 0;
    std::unique_ptr<RdmHttpServer> server_;
};

// A change log with one field and no changes, valid as getProbe's ChangeLog argument.
const std::string kEmptyChangeLog =
    R"({"fields":[{"name":"CDFILIAL","type":"string","size":4}],"changes":[]})";
// Five arguments in the order getProbe declares them: text, reference object, boolean, number,
// change log.
const std::string kGoodBody =
    argsBody({R"("abc")", R"({"ref":"x"})", "true", "2.5", kEmptyChangeLog});

TEST_F(HttpDispatchTest, BadRequestsGetTheirStatusAndNeverReachTheMethodOrTheDatabase) {
    struct Case {
        std::string what;
        std::string method;
        std::string body;
        std::string token;
        int status;
    };
    // The body-limit case; see kBodyLimit for why it lands past the limit.
    const std::string longBody = argsBody({'"' + std::string(kBodyLimit, 'x') + '"'});
    const Case cases[] = {
        {"no token", "getProbe", kGoodBody, "", 401},
        {"wrong token", "getProbe", kGoodBody, "0123456789abcdef0123456789abcdeF", 401},
        {"token with a tail", "getProbe", kGoodBody, std::string(kToken) + "0", 401},
        {"unknown method", "getNothing", kGoodBody, std::string(kToken), 404},
        {"malformed JSON", "getProbe", R"({"args": ["abc",)", std::string(kToken), 400},
        {"not UTF-8", "getProbe",
         argsBody({"\"\xC3\x28\"", R"({"ref":"x"})", "true", "1", kEmptyChangeLog}),
         std::string(kToken), 400},
        {"no args list", "getProbe", R"({"arguments": []})", std::string(kToken), 400},
        {"args not a list", "getProbe", R"({"args": "abc"})", std::string(kToken), 400},
        {"too few", "getProbe", argsBody({R"("abc")"}), std::string(kToken), 400},
        {"too many", "getProbe",
         argsBody({R"("abc")", R"({"ref":"x"})", "true", "2.5", kEmptyChangeLog, "1"}),
         std::string(kToken), 400},
        {"number for text", "getProbe",
         argsBody({"1", R"({"ref":"x"})", "true", "2.5", kEmptyChangeLog}), std::string(kToken),
         400},
        {"plain text for reference", "getProbe",
         argsBody({R"("abc")", R"("x")", "true", "2.5", kEmptyChangeLog}), std::string(kToken),
         400},
        {"text for boolean", "getProbe",
         argsBody({R"("abc")", R"({"ref":"x"})", R"("S")", "2.5", kEmptyChangeLog}),
         std::string(kToken), 400},
        {"text for number", "getProbe",
         argsBody({R"("abc")", R"({"ref":"x"})", "true", R"("2.5")", kEmptyChangeLog}),
         std::string(kToken), 400},
        {"row wider than its fields", "getProbe",
         argsBody({R"("abc")", R"({"ref":"x"})", "true", "2.5",
                   R"({"fields":[{"name":"CDFILIAL","type":"string","size":4}],)"
                   R"("changes":[{"op":"insert","new":["0001","extra"]}]})"}),
         std::string(kToken), 400},
        {"body over the limit", "getProbe", longBody, std::string(kToken), 413},
    };
    // Every refusal except 413 must carry a JSON error with ok false and a non-empty message; the
    // body of a 413 answer is not checked.
    for (const Case& c : cases) {
        const HttpAnswer answer = call(c.method, c.body, c.token);
        EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
        if (answer.status != 413) {
            JsonAnswer json(answer.body);
            EXPECT_FALSE(json.ok()) << c.what;
            EXPECT_FALSE(json.error().empty()) << c.what;
        }
    }
    // Together these prove that the refusals happened before dispatch and before any database
    // connection was opened.
    EXPECT_EQ(runs_, 0);
    EXPECT_FALSE(std::filesystem::exists(databaseFile()));
}

// The body of a call is JSON whatever type the caller declares: curl's -d, as the protocol's
// examples use it, declares a form.
TEST_F(HttpDispatchTest, ABodyOverEightKilobytesIsReadAsJsonWhateverTypeItDeclares) {
    // Each insert adds about 32 characters, so 1000 of them take the body well past the 8192 bytes
    // asserted below.
    std::string changes;
    for (int i = 0; i < 1000; ++i) {
        changes += std::string(i == 0 ? "" : ",") + R"({"op":"insert","new":["0001"]})";
    }
    const std::string body = argsBody(
        {R"("abc")", R"({"ref":"x"})", "true", "2.5",
         R"({"fields":[{"name":"CDFILIAL","type":"string","size":4}],"changes":[)" + changes +
             "]}"});
    ASSERT_GT(body.size(), 8192u);
    // The three declared types are none, a form, and JSON. Each must run the method once with the
    // same answer, so three runs in all.
    for (std::string_view type : {"", "application/x-www-form-urlencoded", "application/json"}) {
        const HttpAnswer answer = postCall(server_->port(), kToken, kModule, "getProbe", body, type);
        EXPECT_EQ(answer.status, 200) << type;
        EXPECT_EQ(answer.body, R"({"ok":true,"result":null,"refs":["x|abc"]})") << type;
    }
    EXPECT_EQ(runs_, 3);
}

TEST_F(HttpDispatchTest, UnknownModuleIsNotFound) {
    const HttpAnswer answer =
        postCall(server_->port(), kToken, "Cus.rdmOutro", "getProbe", kGoodBody);
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(runs_, 0);
}

TEST_F(HttpDispatchTest, EachCallLogsOneLineThatTheCallerCannotSplit) {
    ::testing::internal::CaptureStderr();
    // %0A decodes to a newline and %20 to a space. The log must still hold exactly one line, with
    // the newline shown as '?', so a caller cannot forge a second log entry.
    const HttpAnswer answer = call("get%0A2026-01-01T00:00:00Z%20forjada", kGoodBody);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("get?2026-01-01T00:00:00Z forjada"), std::string::npos) << log;
    EXPECT_NE(log.find("recusado HTTP 404"), std::string::npos) << log;
}

TEST_F(HttpDispatchTest, NamesMatchWithoutRegardToCaseAndReferencesComeBack) {
    const HttpAnswer answer =
        postCall(server_->port(), kToken, "VND08600.RDMPARGERAL", "GETPROBE", kGoodBody);
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.body, R"({"ok":true,"result":null,"refs":["x|abc"]})");
    EXPECT_EQ(runs_, 1);
}

TEST_F(HttpDispatchTest, AnswersOfEveryPayloadFormArriveWhole) {
    const std::vector<std::pair<std::string, std::string>> forms = {
        {"null", "null"},
        {"packet", toJson(formPacket())},
        {"json", largeJson()},
    };
    for (const auto& [form, result] : forms) {
        // Here EXPECT_TRUE on == is used instead of EXPECT_EQ, so a failure prints only the first
        // 200 characters and not a multi-megabyte string.
        const HttpAnswer answer = call("getForm", argsBody({'"' + form + '"', R"({"ref":"x"})"}));
        EXPECT_EQ(answer.status, 200) << form;
        EXPECT_TRUE(answer.body == R"({"ok":true,"result":)" + result + R"(,"refs":["fim"]})")
            << form << ": " << answer.body.substr(0, 200);
    }
}

TEST_F(HttpDispatchTest, HealthRouteNeedsNoTokenAndNoDatabase) {
    httplib::Client client("127.0.0.1", server_->port());
    const httplib::Result answer = client.Get("/health");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, R"({"ok":true})");
    EXPECT_FALSE(std::filesystem::exists(databaseFile()));
}

// Clients that keep their connection open between calls (every open screen does) must not
// keep a new client from being served: the server has two workers here, both kept by idle
// connections.
TEST_F(HttpDispatchTest, IdleKeptAliveConnectionsDoNotStarveANewClient) {
    // With two workers, each kept-alive client holds a connection after its first request.
    std::vector<std::unique_ptr<httplib::Client>> idle;
    for (int i = 0; i < 2; ++i) {
        idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", server_->port()));
        idle.back()->set_keep_alive(true);
        ASSERT_EQ(idle.back()->Get("/health")->status, 200);
    }
    httplib::Client newcomer("127.0.0.1", server_->port());
    // The ten-second read timeout only keeps a hung server from blocking the test. The real bound
    // is the 2.5 s checked below.
    newcomer.set_read_timeout(10);
    const auto start = std::chrono::steady_clock::now();
    const auto answer = newcomer.Get("/health");
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_LT(waited, std::chrono::milliseconds(2500));
    // The idle clients must still be served after the newcomer.
    for (auto& client : idle) EXPECT_EQ(client->Get("/health")->status, 200);
}

TEST_F(HttpDispatchTest, ADesktopConnectionLeftIdleCallsAgainAfterTheServerClosedIt) {
    RemoteConnection connection(std::string(kModule), "127.0.0.1", server_->port(),
                                std::string(kToken));
    connection.connect();
    std::string ref = "a";
    EXPECT_TRUE(connection.call("getForm", {"packet", byRef(ref)}).ok);
    // 1.5 s is longer than the fixture's one-second idle timeout, so the server has closed this
    // connection by the next call. That call must still succeed and set the reference to "fim".
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ref = "b";
    const auto answer = connection.call("getForm", {"packet", byRef(ref)});
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(ref, "fim");
}

// Calls in a row on one kept-alive connection (a screen's calls, a script's) must not each wait
// for the client's delayed acknowledgement (about 40 ms) before the rest of their answer leaves.
TEST_F(HttpDispatchTest, CallsInARowOnAKeptAliveConnectionDoNotStall) {
    RemoteConnection connection(std::string(kModule), "127.0.0.1", server_->port(),
                                std::string(kToken));
    connection.connect();
    std::vector<std::chrono::steady_clock::duration> took;
    for (int i = 0; i < 21; ++i) {
        std::string ref = "a";
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(connection.call("getForm", {"packet", byRef(ref)}).ok);
        took.push_back(std::chrono::steady_clock::now() - start);
    }
    // With 21 timings, index 10 after nth_element is the median. Requiring it under 20 ms, half
    // the delayed-ack wait, lets a few slow calls pass without hiding a stall on every call.
    std::nth_element(took.begin(), took.begin() + 10, took.end());
    EXPECT_LT(took[10], std::chrono::milliseconds(20));
}

TEST(HttpServerLifetime, StopRightAfterStartEndsTheServer) {
    // A stop that follows the start at once must still end the listener, not leave it running.
    const MethodCatalogue catalogue;
    const testing::TempDir dir;
    // Twenty rounds of construct-then-stop with an empty catalogue. The test passes when each stop
    // returns.
    for (int round = 0; round < 20; ++round) {
        RdmHttpServer server(
            catalogue, std::string(kToken), "sqlite:" + (dir.path() / "x.db").string(),
            HttpOptions{.host = "127.0.0.1", .port = 0, .bodyLimit = kBodyLimit, .threads = 1});
        server.stop();
    }
}

}  // namespace
}  // namespace vnd::server
