// vnd-server --backup FILE copies a SQLite database while a running vnd-server keeps saving
// to it: the copy opens, is whole, and holds every save acknowledged before the backup began,
// with no save half in it. A backup that cannot be written says why and leaves the database
// as it was.

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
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

// Each client owns two PARAVEND rows, so the three clients use six branches.
constexpr int kClients = 3;
constexpr std::string_view kModule = "vnd08600.rdmParGEral";

// Branch codes are four digits and distinct for each client and row. Client 1, row 0 gives 1*2+0+1
// = 3, so "0003"; client 2, row 1 gives "0006".
std::string branchOf(int client, int row) {
    const std::string digits = std::to_string(client * 2 + row + 1);
    return std::string(4 - digits.size(), '0') + digits;
}

// The save number comes after the last space, which is where saveOf reads it back. For example,
// valueOf(12) ends in " 12".
std::string valueOf(int save) { return "gravação " + std::to_string(save); }

// The save number of a stored value; -1 for the value before any save.
int saveOf(const std::string& value) {
    // An empty value, from a NULL column or a row never saved, gives -1. That matches the starting
    // value of lastAcknowledged.
    return value.empty() ? -1 : std::stoi(value.substr(value.rfind(' ') + 1));
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns "(sem linha)" when the branch has no row, and an empty string when the column is not
// text, such as NULL.
std::string storedValue(db::Connection& connection, const std::string& branch) {
    auto statement =
        connection.prepare("SELECT DSSTRINGHOTEL FROM PARAVEND WHERE CDFILIAL = :BRANCH");
    statement->bind("BRANCH", branch);
    if (!statement->step()) return "(sem linha)";
    const Value value = statement->column(0);
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : std::string();
}

class SqliteBackupTest : public ::testing::Test {
protected:
    // Each test starts from a migrated database with one FILIAL row and one PARAVEND row per
    // branch, written directly before any server is started.
    void SetUp() override {
        auto connection = db::open(url_);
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

    DataPacket loadBranch(const ServerProcess& server, const std::string& branch) const {
        const HttpAnswer answer = postCall(server.port(), server.token(), kModule, "getPARAVEND",
                                           argsBody({jsonString(branch)}));
        return resultPacket(JsonAnswer(answer.body));
    }

    // Runs the binary in its one-shot backup mode against the same database URL. This run does not
    // go through the running server.
    ProgramRun backup(const std::filesystem::path& target) const {
        return runProgram(VND_SERVER_BINARY, {"--db", url_, "--backup", target.string()});
    }

    TempDir dir_;
    std::filesystem::path database_ = dir_.path() / "vnd.db";
    std::string url_ = "sqlite:" + database_.string();
};

TEST_F(SqliteBackupTest, CopyMadeWhileSavingHoldsEverySaveAcknowledgedBeforeIt) {
    ServerProcess server(VND_SERVER_BINARY, url_, dir_.path() / "data");
    // Each client saves its two rows together, again and again, each save building on its
    // last acknowledged one.
    std::vector<std::atomic<int>> lastAcknowledged(kClients);
    for (auto& last : lastAcknowledged) last = -1;
    std::atomic<bool> stop = false;
    std::atomic<int> acknowledged = 0;
    std::vector<std::jthread> clients;
    for (int client = 0; client < kClients; ++client) {
        // Each thread loads its two rows once, then updates both in one setPARAVEND call per save.
        // A copy holding one row newer than the other therefore shows a save cut in half.
        clients.emplace_back([&, client] {
            DataPacket rows = loadBranch(server, branchOf(client, 0));
            rows.rows.push_back(loadBranch(server, branchOf(client, 1)).rows.at(0));
            const auto field = std::size_t(rows.fieldIndex("DSSTRINGHOTEL"));
            for (int save = 0; !stop && save < 5000; ++save) {
                // Every change carries the last acknowledged values as its old row and the new
                // save number as its new row.
                ChangeLog log{rows.fields, {}};
                for (const Row& old : rows.rows) {
                    Row changed = old;
                    changed[field] = valueOf(save);
                    log.changes.push_back(Change{ChangeOp::Update, old, changed});
                }
                const HttpAnswer answer = postCall(server.port(), server.token(), kModule,
                                                   "setPARAVEND", changeLogBody(log));
                // An ASSERT here returns only from this thread's lambda. The test is marked
                // failed, and the other clients keep going until stop.
                ASSERT_EQ(answer.status, 200) << answer.body;
                ASSERT_TRUE(JsonAnswer(answer.body).ok()) << answer.body;
                // The values just acknowledged become the old rows of the next save.
                for (std::size_t i = 0; i < rows.rows.size(); ++i) {
                    rows.rows[i] = log.changes[i].newValues;
                }
                // This is set only after the server answered ok, so lastAcknowledged never gets
                // ahead of what the database holds.
                lastAcknowledged[std::size_t(client)] = save;
                ++acknowledged;
            }
        });
    }
    // Polls every millisecond for up to 60 seconds. The ASSERT inside returns only from the
    // lambda, so a timeout marks the test failed and the test goes on.
    auto waitForSaves = [&](int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (acknowledged < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(acknowledged, count) << "the saves did not get through";
    };
    // 30 acknowledged saves come first, so the backup starts while the writers are busy.
    waitForSaves(30);

    // Every save acknowledged before this point must be in the copy.
    std::vector<int> beforeBackup;
    for (const auto& last : lastAcknowledged) beforeBackup.push_back(last);
    const std::filesystem::path copy = dir_.path() / "copia.db";
    const ProgramRun run = backup(copy);
    // Taken once the backup has ended. The copy can hold at most the save each client had in
    // flight then, one past this value.
    std::vector<int> afterBackup;
    for (const auto& last : lastAcknowledged) afterBackup.push_back(last);
    // The saves go on after the backup: it did not stop the writers.
    waitForSaves(acknowledged + 10);
    stop = true;
    // Destroying the jthreads joins them before any ASSERT below can leave the function while
    // threads still use its locals.
    clients.clear();
    ASSERT_EQ(run.status, 0) << run.errors;
    // The backup names the copy's path on standard output.
    EXPECT_NE(run.output.find(copy.string()), std::string::npos) << run.output;

    auto restored = db::open("sqlite:" + copy.string());
    // SQLite checks the whole file. A torn or partial copy would not answer ok.
    auto check = restored->prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check->step());
    EXPECT_EQ(std::get<std::string>(check->column(0)), "ok");
    for (int client = 0; client < kClients; ++client) {
        const std::string first = storedValue(*restored, branchOf(client, 0));
        const std::string second = storedValue(*restored, branchOf(client, 1));
        // Both rows of a client are written by the same save, so different values mean the copy
        // caught a save halfway.
        EXPECT_EQ(first, second) << "half a save of client " << client << " in the copy";
        const int saved = saveOf(first);
        // Acknowledged before the backup began: in it. Sent after it ended: not in it.
        EXPECT_GE(saved, beforeBackup[std::size_t(client)]) << "client " << client;
        // The +1 allows the save that was sent but not yet acknowledged when the backup ended. For
        // example, afterBackup 40 allows up to save 41.
        EXPECT_LE(saved, afterBackup[std::size_t(client)] + 1) << "client " << client;
    }
}

TEST_F(SqliteBackupTest, BackupThatCannotBeWrittenSaysWhyAndLeavesTheDatabaseAsItWas) {
    ServerProcess server(VND_SERVER_BINARY, url_, dir_.path() / "data");
    // A known value is saved through the server first. Each refused backup is then checked for
    // leaving that value and the files alone.
    DataPacket row = loadBranch(server, branchOf(0, 0));
    ChangeLog log{row.fields, {}};
    Row changed = row.rows.at(0);
    changed[std::size_t(row.fieldIndex("DSSTRINGHOTEL"))] = std::string("antes da cópia");
    log.changes.push_back(Change{ChangeOp::Update, row.rows.at(0), changed});
    ASSERT_TRUE(JsonAnswer(postCall(server.port(), server.token(), kModule, "setPARAVEND",
                                    changeLogBody(log))
                               .body)
                    .ok());

    // A regular file used as a folder, a folder that does not exist and the database itself are
    // the three targets that must be refused.
    const std::filesystem::path notAFolder = dir_.path() / "arquivo";
    std::ofstream(notAFolder) << "não é uma pasta";
    // This file already exists. The successful backup at the end must replace it.
    const std::filesystem::path existingCopy = dir_.path() / "copia-anterior.db";
    std::ofstream(existingCopy) << "cópia de ontem";
    struct Case {
        std::filesystem::path target;
        std::string message;
    };
    const std::vector<Case> cases{
        {notAFolder / "copia.db", notAFolder.string() + " não é uma pasta."},
        {dir_.path() / "sem-pasta" / "copia.db",
         "A pasta " + (dir_.path() / "sem-pasta").string() + " não existe."},
        {database_, "A cópia não pode ser gravada sobre o próprio banco"},
    };
    // The raw bytes of the database and its WAL file must stay the same after each refused backup.
    // A missing -wal file reads as an empty string on both sides.
    const std::string databaseBefore = fileText(database_);
    const std::string walBefore = fileText(database_.string() + "-wal");
    for (const Case& c : cases) {
        const ProgramRun run = backup(c.target);
        // Each refused target must give status 1 and the expected reason on standard error.
        EXPECT_EQ(run.status, 1) << c.target;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.target << ": " << run.errors;
        EXPECT_EQ(fileText(database_), databaseBefore) << c.target;
        EXPECT_EQ(fileText(database_.string() + "-wal"), walBefore) << c.target;
    }
    // After the three refused backups, the server still returns the value saved before them.
    EXPECT_EQ(fieldText(loadBranch(server, branchOf(0, 0)), 0, "DSSTRINGHOTEL"), "antes da cópia");

    // Stopped, the database is copied too, and the copy replaces an older one.
    server.kill(SIGTERM);
    // kill has waited for the server to exit, so this backup runs with no writer and must
    // overwrite the old copy.
    const ProgramRun run = backup(existingCopy);
    ASSERT_EQ(run.status, 0) << run.errors;
    auto restored = db::open("sqlite:" + existingCopy.string());
    EXPECT_EQ(storedValue(*restored, branchOf(0, 0)), "antes da cópia");
}

}  // namespace
}  // namespace vnd::server
