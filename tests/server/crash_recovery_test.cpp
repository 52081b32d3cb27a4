// A save acknowledged to the client survives a crash of the server, and no save is half
// applied, its change history included: the real vnd-server binary is killed with SIGKILL while
// clients stream saves of two rows each, then started again on the same database.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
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

constexpr int kClients = 4;
constexpr int kAcknowledgedBeforeKill = 60;
constexpr std::string_view kModule = "vnd08600.rdmParGEral";

std::string branchOf(int client, int row) {
    const std::string digits = std::to_string(client * 2 + row + 1);
    return std::string(4 - digits.size(), '0') + digits;
}

std::string valueOf(int client, int save) {
    return "cliente " + std::to_string(client) + " gravação " + std::to_string(save);
}

// The old and new values that the history holds for a branch's column, oldest first.
std::vector<std::pair<std::string, std::string>> historyOf(db::Connection& connection,
                                                           const std::string& branch) {
    auto query = connection.prepare(
        "SELECT DSVALORANTERIOR, DSVALORNOVO FROM HISTALTERACAO WHERE NMTABELA = 'PARAVEND' "
        "AND DSCHAVE = :DSCHAVE AND NMCOLUNA = 'DSSTRINGHOTEL' ORDER BY NRHISTALTERACAO");
    query->bind("DSCHAVE", branch);
    std::vector<std::pair<std::string, std::string>> changes;
    while (query->step()) {
        const Value before = query->column(0);
        changes.emplace_back(isNull(before) ? "" : std::get<std::string>(before),
                             std::get<std::string>(query->column(1)));
    }
    return changes;
}

DataPacket loadBranch(const ServerProcess& server, const std::string& branch) {
    const HttpAnswer answer = postCall(server.port(), server.token(), kModule, "getPARAVEND",
                                       argsBody({jsonString(branch)}));
    return resultPacket(JsonAnswer(answer.body));
}

class CrashRecoveryTest : public ::testing::TestWithParam<db::Engine> {};

TEST_P(CrashRecoveryTest, AcknowledgedSavesSurviveSigkillAndNoneIsHalfApplied) {
    TempDir dir;
    const TestDatabase database(GetParam(), dir.path());
    const std::string& url = database.url();
    {
        auto connection = db::open(url);
        migrate(*connection);
        for (int client = 0; client < kClients; ++client) {
            for (int row = 0; row < 2; ++row) {
                const std::string branch = branchOf(client, row);
                connection->execute("INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('" + branch +
                                    "', 'Filial'); INSERT INTO PARAVEND (CDFILIAL) VALUES ('" +
                                    branch + "')");
            }
        }
    }
    auto server = std::make_unique<ServerProcess>(VND_SERVER_BINARY, url, dir.path() / "data");

    // Each client saves its two rows together, again and again, each save building on the
    // last acknowledged one, until the server dies under it.
    std::atomic<int> acknowledged = 0;
    std::vector<int> lastAcknowledged(kClients, -1);
    std::vector<std::jthread> clients;
    for (int client = 0; client < kClients; ++client) {
        clients.emplace_back([&, client] {
            DataPacket rows = loadBranch(*server, branchOf(client, 0));
            rows.rows.push_back(loadBranch(*server, branchOf(client, 1)).rows.at(0));
            const auto field = std::size_t(rows.fieldIndex("DSSTRINGHOTEL"));
            for (int save = 0;; ++save) {
                ChangeLog log{rows.fields, {}};
                for (const Row& old : rows.rows) {
                    Row changed = old;
                    changed[field] = valueOf(client, save);
                    log.changes.push_back(Change{ChangeOp::Update, old, changed});
                }
                const HttpAnswer answer = postCall(server->port(), server->token(), kModule,
                                                   "setPARAVEND", changeLogBody(log));
                if (answer.status != 200) return;  // the server is gone
                ASSERT_TRUE(JsonAnswer(answer.body).ok()) << answer.body;
                for (std::size_t i = 0; i < rows.rows.size(); ++i) {
                    rows.rows[i] = log.changes[i].newValues;
                }
                lastAcknowledged[std::size_t(client)] = save;
                ++acknowledged;
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (acknowledged < kAcknowledgedBeforeKill && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int status = server->kill(SIGKILL);
    clients.clear();
    ASSERT_GE(acknowledged, kAcknowledgedBeforeKill) << "the saves did not get through";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    server = std::make_unique<ServerProcess>(VND_SERVER_BINARY, url, dir.path() / "data");
    for (int client = 0; client < kClients; ++client) {
        const int last = lastAcknowledged[std::size_t(client)];
        const std::string first =
            fieldText(loadBranch(*server, branchOf(client, 0)), 0, "DSSTRINGHOTEL");
        const std::string second =
            fieldText(loadBranch(*server, branchOf(client, 1)), 0, "DSSTRINGHOTEL");
        EXPECT_EQ(first, second) << "half applied save of client " << client;
        // The save in flight when the server died may or may not have been committed.
        const std::string acknowledgedValue = last < 0 ? "" : valueOf(client, last);
        EXPECT_TRUE(first == acknowledgedValue || first == valueOf(client, last + 1))
            << "client " << client << " last acknowledged " << last << " stored " << first;

        // Each stored save has its history row, and no history row lacks its save: the
        // history of each row is the unbroken chain of the client's saves up to the value
        // stored.
        auto connection = db::open(url);
        for (int row = 0; row < 2; ++row) {
            const auto changes = historyOf(*connection, branchOf(client, row));
            std::string expectedOld;
            for (std::size_t save = 0; save < changes.size(); ++save) {
                const std::string expectedNew = valueOf(client, int(save));
                ASSERT_EQ(changes[save], std::make_pair(expectedOld, expectedNew))
                    << "client " << client << " row " << row << " save " << save;
                expectedOld = expectedNew;
            }
            EXPECT_EQ(expectedOld, first) << "client " << client << " row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CrashRecoveryTest, ::testing::ValuesIn(testEngines()),
                         engineName);

}  // namespace
}  // namespace vnd::server
