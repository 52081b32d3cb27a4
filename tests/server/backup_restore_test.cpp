// A backup restored as docs/operations.md tells it: on SQLite the copy of vnd-server --backup
// put in place of the database, on PostgreSQL a pg_dump restored with pg_restore into a new
// database. A server started on the restored database serves every value saved before the
// backup, and takes new saves.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "db/database.h"
#include "gateway/packet_json.h"
#include "live_server_support.h"
#include "server/dictionary/migrations.h"
#include "server_process_support.h"

namespace vnd::server {
namespace {

using namespace testing;

constexpr std::string_view kModule = "vnd08600.rdmParGEral";
const std::vector<std::string> kBranches{"0001", "0002", "0003"};

// The URL with another database name, keeping user, host, port and options.
std::string withDatabase(const std::string& url, const std::string& database) {
    const auto hostStart = url.find("://") + 3;
    const auto query = url.find('?');
    const auto slash = url.find('/', hostStart);
    const std::string options = query == std::string::npos ? "" : url.substr(query);
    return url.substr(0, slash == std::string::npos ? query : slash) + "/" + database + options;
}

DataPacket loadBranch(const ServerProcess& server, const std::string& branch) {
    const HttpAnswer answer = postCall(server.port(), server.token(), kModule, "getPARAVEND",
                                       argsBody({jsonString(branch)}));
    return resultPacket(JsonAnswer(answer.body));
}

// Saves a new value into the branch's row through the server; true when acknowledged.
bool save(const ServerProcess& server, const std::string& branch, const std::string& value) {
    const DataPacket row = loadBranch(server, branch);
    Row changed = row.rows.at(0);
    changed[std::size_t(row.fieldIndex("DSSTRINGHOTEL"))] = value;
    const ChangeLog log{row.fields, {Change{ChangeOp::Update, row.rows.at(0), changed}}};
    return JsonAnswer(
               postCall(server.port(), server.token(), kModule, "setPARAVEND", changeLogBody(log))
                   .body)
        .ok();
}

// A command line run by the shell; its errors show in the test's output.
int run(const std::string& command) { return std::system((command + " >/dev/null").c_str()); }

class BackupRestoreTest : public ::testing::TestWithParam<db::Engine> {};

TEST_P(BackupRestoreTest, RestoredDatabaseServesEverySavedValueAndTakesNewSaves) {
    TempDir dir;
    const TestDatabase database(GetParam(), dir.path());
    {
        auto connection = db::open(database.url());
        migrate(*connection);
        for (const std::string& branch : kBranches) {
            connection->execute("INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('" + branch +
                                "', 'Filial'); INSERT INTO PARAVEND (CDFILIAL) VALUES ('" + branch +
                                "')");
        }
    }
    auto server =
        std::make_unique<ServerProcess>(VND_SERVER_BINARY, database.url(), dir.path() / "data");
    for (const std::string& branch : kBranches) {
        ASSERT_TRUE(save(*server, branch, "salvo na filial " + branch));
    }

    std::string restoredUrl;
    std::string restoredDatabase;  // PostgreSQL: the database made for the restore
    if (GetParam() == db::Engine::SQLite) {
        const auto copy = dir.path() / "copia.db";
        const ProgramRun backup =
            runProgram(VND_SERVER_BINARY, {"--db", database.url(), "--backup", copy.string()});
        ASSERT_EQ(backup.status, 0) << backup.errors;
        server.reset();
        // Restore: the copy in place of the database, the old WAL files removed.
        const auto live = dir.path() / "vnd.db";
        std::filesystem::copy_file(copy, live, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(dir.path() / "vnd.db-wal");
        std::filesystem::remove(dir.path() / "vnd.db-shm");
        restoredUrl = database.url();
    } else {
        const std::string adminUrl = std::getenv("VND_TEST_POSTGRES");
        const auto schemaStart = database.url().find("search_path%3D") + 14;
        const std::string schema =
            database.url().substr(schemaStart, database.url().find('&', schemaStart) - schemaStart);
        const auto dump = dir.path() / "vendas.dump";
        ASSERT_EQ(run("pg_dump --format=custom --schema=" + schema + " --file=" + dump.string() +
                      " '" + adminUrl + "'"),
                  0);
        server.reset();
        static std::atomic<int> sequence = 0;
        restoredDatabase =
            "vnd_restaurada_" + std::to_string(::getpid()) + "_" + std::to_string(++sequence);
        db::open(adminUrl)->execute("CREATE DATABASE " + restoredDatabase);
        ASSERT_EQ(run("pg_restore --no-owner --dbname='" +
                      withDatabase(adminUrl, restoredDatabase) + "' " + dump.string()),
                  0);
        restoredUrl = withDatabase(database.url(), restoredDatabase);
    }

    {
        ServerProcess restored(VND_SERVER_BINARY, restoredUrl, dir.path() / "data");
        for (const std::string& branch : kBranches) {
            EXPECT_EQ(fieldText(loadBranch(restored, branch), 0, "DSSTRINGHOTEL"),
                      "salvo na filial " + branch);
        }
        EXPECT_TRUE(save(restored, kBranches[0], "depois da restauração"));
        EXPECT_EQ(fieldText(loadBranch(restored, kBranches[0]), 0, "DSSTRINGHOTEL"),
                  "depois da restauração");
    }
    if (!restoredDatabase.empty()) {
        db::open(std::getenv("VND_TEST_POSTGRES"))->execute("DROP DATABASE " + restoredDatabase);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BackupRestoreTest, ::testing::ValuesIn(testEngines()),
                         engineName);

}  // namespace
}  // namespace vnd::server
