/*
 * Helpers for tests that run a real ServerApp over HTTP on a real database. They read result
 * packets out of JSON answers and build change-log bodies for saves. They also give each test its
 * own SQLite file or PostgreSQL schema, chosen by TestDatabase. LiveServer starts the app on that
 * database's URL, and it keeps one direct connection beside it for seeding and checking; its call
 * helpers go through postCall with the app's port and token.
 */
#include "live_server_support.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "gateway/packet_json_dom.h"

namespace vnd::server::testing {

namespace {

// An empty value counts as unset, so PostgreSQL runs only when the variable holds a URI.
const char* postgresUrl() {
    const char* url = std::getenv("VND_TEST_POSTGRES");
    return (url != nullptr && *url != '\0') ? url : nullptr;
}

// Null and any other alternative give "". A double goes through std::to_string, so 2.5 reads
// "2.500000".
std::string textOf(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) return std::to_string(*real);
    return {};
}

}  // namespace

DataPacket resultPacket(const JsonAnswer& answer) {
    return dataPacketFrom(answer.root()["result"].value());
}

// An unknown field throws out_of_range with its name, and a row past the end throws from at().
std::string fieldText(const DataPacket& packet, std::size_t row, std::string_view field) {
    const int index = packet.fieldIndex(field);
    if (index < 0) throw std::out_of_range("campo ausente: " + std::string(field));
    return textOf(packet.rows.at(row).at(std::size_t(index)));
}

std::string changeLogBody(const ChangeLog& changes) { return argsBody({toJson(changes)}); }

void setField(DataPacket& packet, std::string_view field, Value value) {
    packet.rows.at(0).at(std::size_t(packet.fieldIndex(field))) = std::move(value);
}

// Every change takes the first packet's fields. Each packet contributes its first row as an insert
// with an empty old row.
std::string insertBody(const std::vector<DataPacket>& rows) {
    ChangeLog log{rows.at(0).fields, {}};
    for (const DataPacket& row : rows) {
        log.changes.push_back(Change{ChangeOp::Insert, {}, row.rows.at(0)});
    }
    return changeLogBody(log);
}

std::string updateBody(const DataPacket& before, const DataPacket& after) {
    return changeLogBody(
        ChangeLog{before.fields, {Change{ChangeOp::Update, before.rows.at(0), after.rows.at(0)}}});
}

// Only fields still null are filled, so a default the server already sent is kept; NRMINEXPVENDA
// becomes the text "5" only when it is null.
DataPacket normalParavendDefaults(DataPacket defaults) {
    const auto set = [&](std::string_view field, Value value) {
        Value& held = defaults.rows.at(0).at(std::size_t(defaults.fieldIndex(field)));
        if (isNull(held)) held = std::move(value);
    };
    for (const char* zero :
         {"QTDIGCDIDCON", "NRPOSINICONS", "NRPOSFINCONS", "VRPEEMITROCO", "VROBRIGCPFNOTA",
          "NRDIASVENDA", "NRDIAFATVEND", "VRMINSANGRIA", "VRMAXSANGRIA"}) {
        set(zero, std::int64_t{0});
    }
    set("NRMINEXPVENDA", std::string("5"));
    set("QTDMAXDIGNSU", std::string("0"));
    return defaults;
}

// SQLite always runs; PostgreSQL is added only when postgresUrl() finds a URI.
std::vector<db::Engine> testEngines() {
    std::vector<db::Engine> engines{db::Engine::SQLite};
    if (postgresUrl() != nullptr) engines.push_back(db::Engine::PostgreSQL);
    return engines;
}

std::string engineName(const ::testing::TestParamInfo<db::Engine>& info) {
    return info.param == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

// On PostgreSQL the schema name joins the process id and a counter, for example vnd_test_4242_2,
// so parallel test processes and several databases in one process do not collide. The URL gains
// search_path (%3D is '=') and application_name, after '?' or '&' depending on whether a query
// string is already there.
TestDatabase::TestDatabase(db::Engine engine, const std::filesystem::path& dir) {
    if (engine == db::Engine::SQLite) {
        url_ = "sqlite:" + (dir / "vnd.db").string();
        return;
    }
    static std::atomic<int> sequence = 0;
    adminUrl_ = postgresUrl();
    schema_ = "vnd_test_" + std::to_string(::getpid()) + "_" + std::to_string(++sequence);
    db::open(adminUrl_)->execute("CREATE SCHEMA " + schema_);
    url_ = adminUrl_ + (adminUrl_.find('?') == std::string::npos ? "?" : "&") +
           "options=-csearch_path%3D" + schema_ + "&application_name=" + schema_;
}

// An empty schema means SQLite, whose file goes away with the temporary directory.
TestDatabase::~TestDatabase() {
    if (schema_.empty()) return;
    try {
        db::open(adminUrl_)->execute("DROP SCHEMA " + schema_ + " CASCADE");
    } catch (const db::DbError&) {
        // A schema left behind is only clutter in a throwaway cluster.
    }
}

// The header declares direct_ before app_, so the app is destroyed first, then the direct
// connection, and only then is the schema dropped.
LiveServer::LiveServer(db::Engine engine)
    : database_(engine, dir_.path()),
      app_(std::make_unique<ServerApp>(
          ServerConfig{.databaseUrl = database_.url(),
                       .dataDir = dir_.path() / "data",
                       .http = HttpOptions{.host = "127.0.0.1", .port = 0, .threads = 4}})) {
    direct_ = database_.connect();
}

HttpAnswer LiveServer::call(std::string_view method, const std::string& body,
                            std::string_view module) const {
    return postCall(app_->port(), app_->token(), module, method, body);
}

HttpAnswer LiveServer::callWith(const HeaderList& headers, std::string_view method,
                                const std::string& body) const {
    return postCall(app_->port(), app_->token(), "vnd08600.rdmParGEral", method, body,
                    "application/json", headers);
}

std::unique_ptr<JsonAnswer> LiveServer::expectOk(std::string_view method,
                                                 const std::string& body) const {
    const HttpAnswer answer = call(method, body);
    EXPECT_EQ(answer.status, 200) << method << ": " << answer.body;
    auto json = std::make_unique<JsonAnswer>(answer.body);
    EXPECT_TRUE(json->ok()) << method << ": " << answer.body;
    return json;
}

// A refusal is an answer of the method: status 200 with ok false, not an HTTP error. An accepted
// call returns "" after the failed expectation.
std::string LiveServer::expectRefused(std::string_view method, const std::string& body) const {
    const HttpAnswer answer = call(method, body);
    EXPECT_EQ(answer.status, 200) << method << ": " << answer.body;
    const JsonAnswer json(answer.body);
    EXPECT_FALSE(json.ok()) << method << " was accepted";
    return json.ok() ? std::string() : json.error();
}

void LiveServer::execute(std::string_view sql) const { direct_->execute(sql); }

// Only the first column of the first row is read; no row gives "".
std::string LiveServer::queryText(std::string_view sql) const {
    auto statement = direct_->prepare(sql);
    return statement->step() ? textOf(statement->column(0)) : std::string();
}

}  // namespace vnd::server::testing
