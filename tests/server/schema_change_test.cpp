// Another server's migration adds a column to a table while this server serves loads and saves
// of it: every call is answered without an error (cached statements are prepared again and the
// call run again), the new column stays out of the answers, and saves never write it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr int kClients = 4;

class SchemaChangeTest : public ::testing::TestWithParam<db::Engine> {};

// Each client loads the banks and saves a new URL on its own bank, over and over.
void loadAndSave(const LiveServer& server, int client, const std::atomic<bool>& stop,
                 std::vector<std::string>& failures) {
    const std::string code = "B" + std::to_string(client);
    for (int round = 0; !stop; ++round) {
        const HttpAnswer loaded = server.call("getBANCO", argsBody({}));
        if (loaded.status != 200 || !JsonAnswer(loaded.body).ok()) {
            failures.push_back("load: " + loaded.body);
            return;
        }
        const DataPacket banks = resultPacket(JsonAnswer(loaded.body));
        if (banks.fieldIndex("NOVACOLUNA") >= 0) {
            failures.push_back("the new column went out in an answer");
            return;
        }
        DataPacket before{banks.fields, {}};
        for (std::size_t row = 0; row < banks.rows.size(); ++row) {
            if (fieldText(banks, row, "CDBANCO") == code) before.rows.push_back(banks.rows[row]);
        }
        if (before.rows.size() != 1) {
            failures.push_back("bank " + code + " not loaded");
            return;
        }
        DataPacket after = before;
        setField(after, "DSURLRETVND", "https://" + code + ".example/" + std::to_string(round));
        const HttpAnswer saved = server.call("setBANCO", updateBody(before, after));
        if (saved.status != 200 || !JsonAnswer(saved.body).ok()) {
            failures.push_back("save: " + saved.body);
            return;
        }
    }
}

TEST_P(SchemaChangeTest, AColumnAddedWhileServingLeavesEveryCallAnsweredAndIsNeverWritten) {
    const LiveServer server(GetParam());
    for (int client = 0; client < kClients; ++client) {
        const std::string code = "B" + std::to_string(client);
        server.execute("INSERT INTO BANCO (CDBANCO, NMBANCO) VALUES ('" + code + "', 'Banco " +
                       code + "')");
    }
    std::atomic<bool> stop = false;
    std::vector<std::vector<std::string>> failures(kClients);
    {
        std::vector<std::jthread> clients;
        for (int client = 0; client < kClients; ++client) {
            clients.emplace_back([&, client] {
                loadAndSave(server, client, stop, failures[std::size_t(client)]);
            });
        }
        // The server's connections have their statements prepared when the column comes.
        std::this_thread::sleep_for(500ms);
        server.database().connect()->execute(
            "ALTER TABLE BANCO ADD COLUMN NOVACOLUNA VARCHAR(10) DEFAULT 'intocada'");
        std::this_thread::sleep_for(1s);
        stop = true;
    }
    for (const auto& clientFailures : failures) {
        for (const std::string& failure : clientFailures) ADD_FAILURE() << failure;
    }
    EXPECT_EQ(server.queryText("SELECT COUNT(*) FROM BANCO WHERE NOVACOLUNA = 'intocada'"),
              std::to_string(kClients));
    EXPECT_EQ(server.queryText("SELECT COUNT(*) FROM BANCO WHERE DSURLRETVND LIKE 'https://%'"),
              std::to_string(kClients));
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaChangeTest, ::testing::ValuesIn(testEngines()),
                         engineName);

}  // namespace
}  // namespace vnd::server
