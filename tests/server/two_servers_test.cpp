// Two vnd-server processes on one PostgreSQL database, with clients of both saving conflicting
// changes to the same row: every acknowledged save is stored (none overwritten unseen), and
// every refused client is told that another user changed the record.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "db/database.h"
#include "gateway/packet_json.h"
#include "live_server_support.h"
#include "server/dictionary/migrations.h"
#include "server_process_support.h"

namespace vnd::server {
namespace {

using namespace testing;

// Two servers with three clients each, at 25 saves per client, make 150 attempts. The test later
// requires the acknowledged and refused saves to add up to exactly that.
constexpr int kClientsPerServer = 3;
constexpr int kSavesPerClient = 25;
constexpr std::string_view kModule = "vnd08600.rdmParGEral";
constexpr std::string_view kBranch = "0001";
// This is the only refusal a client accepts; any other error text fails that client's thread.
constexpr std::string_view kChangedByOther =
    "O registro foi alterado por outro usuário. Recarregue os dados e tente novamente.";

// The row holds a counter: each save reads it and writes it plus one. A save that went through
// without seeing the one before it would lose an increment.
int counterOf(const std::string& value) { return value.empty() ? 0 : std::stoi(value); }

TEST(TwoServersTest, ConflictingSavesThroughTwoServersAreStoredOrRefusedNeverLost) {
    // The test needs PostgreSQL because two server processes must share one database.
    if (std::getenv("VND_TEST_POSTGRES") == nullptr) {
        GTEST_SKIP() << "VND_TEST_POSTGRES não definido: servidores em um PostgreSQL só";
    }
    TempDir dir;
    const TestDatabase database(db::Engine::PostgreSQL, dir.path());
    {
        auto connection = db::open(database.url());
        migrate(*connection);
        connection->execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Filial'); "
            "INSERT INTO PARAVEND (CDFILIAL) VALUES ('0001')");
    }
    // Each server gets its own data directory, so the database is the only thing the two share.
    std::filesystem::create_directories(dir.path() / "a");
    std::filesystem::create_directories(dir.path() / "b");
    std::vector<std::unique_ptr<ServerProcess>> servers;
    servers.push_back(std::make_unique<ServerProcess>(VND_SERVER_BINARY, database.url(),
                                                      dir.path() / "a" / "data"));
    servers.push_back(std::make_unique<ServerProcess>(VND_SERVER_BINARY, database.url(),
                                                      dir.path() / "b" / "data"));

    // std::atomic can be neither copied nor moved, so these vectors are sized once here and never
    // grow. Each holds one counter per server, incremented from several client threads.
    std::vector<std::atomic<int>> acknowledged(servers.size());
    std::vector<std::atomic<int>> refused(servers.size());
    std::vector<std::jthread> clients;
    for (std::size_t s = 0; s < servers.size(); ++s) {
        for (int client = 0; client < kClientsPerServer; ++client) {
            // s is captured by value because the loop changes it. Everything else is captured by
            // reference, and it outlives the threads because clients.clear() joins them all first.
            clients.emplace_back([&, s] {
                const ServerProcess& server = *servers[s];
                // Each attempt reloads the row and sends an update whose old row is what it read.
                // If another client saved in between, that old row no longer matches the stored
                // one and the server must refuse.
                for (int attempt = 0; attempt < kSavesPerClient; ++attempt) {
                    const HttpAnswer loaded =
                        postCall(server.port(), server.token(), kModule, "getPARAVEND",
                                 argsBody({jsonString(kBranch)}));
                    // An ASSERT inside the lambda only ends this client's loop. The failure is
                    // still recorded, and the attempt total then comes up short.
                    ASSERT_EQ(loaded.status, 200) << loaded.body;
                    const DataPacket rows = resultPacket(JsonAnswer(loaded.body));
                    const auto field = std::size_t(rows.fieldIndex("DSSTRINGHOTEL"));
                    Row changed = rows.rows.at(0);
                    changed[field] =
                        std::to_string(counterOf(fieldText(rows, 0, "DSSTRINGHOTEL")) + 1);
                    const ChangeLog log{rows.fields,
                                        {Change{ChangeOp::Update, rows.rows.at(0), changed}}};
                    const HttpAnswer saved = postCall(server.port(), server.token(), kModule,
                                                      "setPARAVEND", changeLogBody(log));
                    // A refused save still answers HTTP 200; whether it went through is carried in
                    // the JSON body.
                    ASSERT_EQ(saved.status, 200) << saved.body;
                    const JsonAnswer answer(saved.body);
                    if (answer.ok()) {
                        ++acknowledged[s];
                    } else {
                        ASSERT_EQ(answer.error(), kChangedByOther);
                        ++refused[s];
                    }
                }
            });
        }
    }
    // Destroying each jthread joins it, so every save has finished before the counters are read.
    clients.clear();

    int totalAcknowledged = 0;
    int totalRefused = 0;
    for (std::size_t s = 0; s < servers.size(); ++s) {
        // Each server must get at least one save through, so that neither server can simply be
        // failing every save.
        EXPECT_GT(acknowledged[s], 0) << "no save went through server " << s;
        totalAcknowledged += acknowledged[s];
        totalRefused += refused[s];
    }
    EXPECT_EQ(totalAcknowledged + totalRefused,
              int(servers.size()) * kClientsPerServer * kSavesPerClient);
    // Without any refusal, the saves never overlapped and the concurrency was never exercised.
    EXPECT_GT(totalRefused, 0) << "the clients never met: the test saw no conflict";
    // Each acknowledged save added one to what it read, so the stored counter counts them all.
    auto connection = db::open(database.url());
    auto statement =
        connection->prepare("SELECT DSSTRINGHOTEL FROM PARAVEND WHERE CDFILIAL = '0001'");
    ASSERT_TRUE(statement->step());
    // Worked example: with 90 acknowledged saves, the column must read 90. A save that overwrote
    // another unseen would leave it lower.
    EXPECT_EQ(counterOf(std::get<std::string>(statement->column(0))), totalAcknowledged);
}

}  // namespace
}  // namespace vnd::server
