#pragma once
// A real vnd-server in the test process over a real database: a SQLite file always, and a
// fresh PostgreSQL schema when VND_TEST_POSTGRES holds a connection URI.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "gateway/data_packet.h"
#include "server/http/server_app.h"
#include "server_test_support.h"

namespace vnd::server::testing {

// The data packet in the "result" of a successful answer.
DataPacket resultPacket(const JsonAnswer& answer);
// The text of a field of a packet row ("" for null).
std::string fieldText(const DataPacket& packet, std::size_t row, std::string_view field);
// {"args": [change log]}
std::string changeLogBody(const ChangeLog& changes);
// Sets a field of a packet's first row.
void setField(DataPacket& packet, std::string_view field, Value value);
// The body of a save inserting the first row of each packet (all with the same fields).
std::string insertBody(const std::vector<DataPacket>& rows);
// The body of a save updating the first row of `before` to that of `after`.
std::string updateBody(const DataPacket& before, const DataPacket& after);
// The row of defaults that getPARAVEND offers a branch without parameters, with the empty
// numbers the branch's rules fill (zeros, 5 export minutes) filled, as the screen posts it: the
// server refuses a row that its rules would still rewrite.
DataPacket normalParavendDefaults(DataPacket defaults);

// The engines the tests run on.
std::vector<db::Engine> testEngines();
std::string engineName(const ::testing::TestParamInfo<db::Engine>& info);

// One database for one test, dropped afterwards. On PostgreSQL its connections carry the
// schema's name as application_name, so a test can find them in pg_stat_activity.
class TestDatabase {
public:
    TestDatabase(db::Engine engine, const std::filesystem::path& dir);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& url() const { return url_; }
    std::unique_ptr<db::Connection> connect() const { return db::open(url_); }

private:
    std::string adminUrl_;
    std::string schema_;
    std::string url_;
};

class LiveServer {
public:
    explicit LiveServer(db::Engine engine);

    // Calls a method of "vnd08600.rdmParGEral" (or of the module given) with the token.
    HttpAnswer call(std::string_view method, const std::string& body,
                    std::string_view module = "vnd08600.rdmParGEral") const;
    // The same call with these headers beside the token.
    HttpAnswer callWith(const HeaderList& headers, std::string_view method,
                        const std::string& body) const;
    // A call that must succeed; returns its answer parsed.
    std::unique_ptr<JsonAnswer> expectOk(std::string_view method, const std::string& body) const;
    // A call that must be refused with a message; returns the message.
    std::string expectRefused(std::string_view method, const std::string& body) const;
    // Runs SQL directly on the database (seeding, checking).
    void execute(std::string_view sql) const;
    // The first column of the first row of a query, as text ("" for null or no row).
    std::string queryText(std::string_view sql) const;

    const TestDatabase& database() const { return database_; }
    const ServerApp& app() const { return *app_; }

private:
    TempDir dir_;
    TestDatabase database_;
    std::unique_ptr<db::Connection> direct_;
    std::unique_ptr<ServerApp> app_;
};

}  // namespace vnd::server::testing
