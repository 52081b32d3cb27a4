// Row rules that know their row and who saves it, on the server: the operator and branch that
// the desktop client declares reach the rules of its save, and a new row is told from a stored
// one and numbered within its save. Through the real client, HTTP front and store, on every
// engine; the screen's rule runner decides the same cases alike (framework tests).

#include <gtest/gtest.h>

#include <memory>

#include "gateway/remote_connection.h"
#include "live_server_support.h"
#include "server/dictionary/schema_ddl.h"
#include "server/http/rdm_http_server.h"
#include "server/methods/method_builders.h"
#include "tests/support/order_ticket_rules.h"

namespace vnd::server {
namespace {

using namespace testing;
using vnd::testing::kSessionBranch;
using vnd::testing::kSessionOperator;
using vnd::testing::TicketRow;

// Module under which the save method is registered; the client connects to the same name.
constexpr const char* kModule = "vnd08600.rdmParGEral";
// Same value given to both server and client.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// Builds the table definition from ticketFields. NRCOMANDA is the key and the only column that is
// neither nullable nor writable. Inserts and deletes are allowed, and no history is kept.
TableDef ticketTable() {
    TableDef table;
    table.name = "COMANDATESTE";
    table.key = {"NRCOMANDA"};
    table.insertAllowed = true;
    table.deleteAllowed = true;
    table.keepsHistory = false;
    for (const FieldDef& field : vnd::testing::ticketFields()) {
        ColumnDef column;
        column.name = field.name;
        column.type = field.type;
        column.size = field.size;
        column.nullable = column.writable = field.name != "NRCOMANDA";
        table.columns.push_back(column);
    }
    return table;
}

// An empty text becomes a null Value, so "" in a TicketRow means a null column.
Value optionalText(const std::string& text) { return text.empty() ? Value{} : Value{text}; }

// Column order is key, ticket, operator, observation. It must match ticketFields and the four
// binds of the seed INSERT.
Row ticketRow(const std::string& key, const TicketRow& row) {
    return {key, optionalText(row.ticket), optionalText(row.operatorCode),
            optionalText(row.observation)};
}

// Zero-pads the 1-based index to four digits: 0 gives "0001" and 11 gives "0012".
std::string keyOf(std::size_t index) {
    const std::string number = std::to_string(index + 1);
    return std::string(4 - number.size(), '0') + number;
}

class RowRulesSessionTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // The rule factory ignores its connection and returns the ticket rules. The client declares
    // its operator, station and branch before connecting, and this session is what the rules are
    // expected to see.
    RowRulesSessionTest() : database_(GetParam(), dir_.path()), direct_(database_.connect()) {
        direct_->execute(createTableSql(table_, direct_->engine()));
        catalogue_.add(
            kModule,
            saveMethod("setCOMANDATESTE", table_,
                       RowRules{[](db::Connection&) { return vnd::testing::ticketRules(); },
                                &vnd::testing::ticketMessages()}));
        server_ = std::make_unique<RdmHttpServer>(catalogue_, kToken, database_.url(),
                                                  HttpOptions{.threads = 2});
        client_ = std::make_unique<RemoteConnection>(kModule, "127.0.0.1", server_->port(), kToken);
        client_->declareCaller(kSessionOperator, "estacao-teste", kSessionBranch);
        client_->connect();
    }

    // Sends the change log as the single argument of the save.
    ResultPacket save(const ChangeLog& log) { return client_->call("setCOMANDATESTE", {log}); }

    // Returns the first column of the first row, "(nenhuma)" when there is no row, and "" for
    // null. Because std::get requires text, COUNT(*) is concatenated with '' at its call site.
    std::string stored(const std::string& sql) {
        auto query = direct_->prepare(sql);
        if (!query->step()) return "(nenhuma)";
        const Value value = query->column(0);
        return isNull(value) ? "" : std::get<std::string>(value);
    }

    // Members initialise in this order: database_ needs dir_'s path and direct_ needs database_.
    // They are destroyed in reverse order, so client_ and server_ go first.
    TempDir dir_;
    TestDatabase database_;
    std::unique_ptr<db::Connection> direct_;
    const TableDef table_ = ticketTable();
    MethodCatalogue catalogue_;
    std::unique_ptr<RdmHttpServer> server_;
    std::unique_ptr<RemoteConnection> client_;
};

TEST_P(RowRulesSessionTest, RulesSeeTheCallersSessionAndTellNewRowsFromStoredOnes) {
    // Each case starts from an empty table. A case with a stored row seeds it and updates it to
    // the case's first row; otherwise its rows are inserted with keys 0001, 0002 and so on. Every
    // case must be refused with its exact text.
    for (const vnd::testing::TicketCase& c : vnd::testing::ticketCases()) {
        SCOPED_TRACE(c.what);
        direct_->execute("DELETE FROM COMANDATESTE");
        ChangeLog log{vnd::testing::ticketFields(), {}};
        if (c.stored) {
            const Row before = ticketRow("0001", *c.stored);
            auto seed = direct_->prepare(
                "INSERT INTO COMANDATESTE (NRCOMANDA, DSCOMANDA, CDOPERADOR, DSOBS) "
                "VALUES (:K, :T, :O, :B)");
            seed->bind("K", before[0]);
            seed->bind("T", before[1]);
            seed->bind("O", before[2]);
            seed->bind("B", before[3]);
            // Stepping the prepared statement runs the insert.
            seed->step();
            log.changes.push_back(
                Change{ChangeOp::Update, before, ticketRow("0001", c.rows.at(0))});
        } else {
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                log.changes.push_back(Change{ChangeOp::Insert, {}, ticketRow(keyOf(i), c.rows[i])});
            }
        }
        const ResultPacket answer = save(log);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.error, c.refusal);
        // Refused whole: no new row, the stored one as it was.
        EXPECT_EQ(stored("SELECT COUNT(*) || '' FROM COMANDATESTE"), c.stored ? "1" : "0");
        if (c.stored) {
            EXPECT_EQ(stored("SELECT DSCOMANDA FROM COMANDATESTE"), c.stored->ticket);
        }
    }
}

// Both rows pass the rules: the first names the session's operator and the second another
// operator. Each must be stored with the operator it was sent with.
TEST_P(RowRulesSessionTest, RowsAsTheScreenSendsThemAreStored) {
    // The screen ran the same rules before its post: the operator is given.
    ChangeLog log{vnd::testing::ticketFields(),
                  {Change{ChangeOp::Insert, {}, ticketRow("0001", {"11", kSessionOperator, ""})},
                   Change{ChangeOp::Insert, {}, ticketRow("0002", {"12", "000000000003", ""})}}};
    const ResultPacket answer = save(log);
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(stored("SELECT CDOPERADOR FROM COMANDATESTE WHERE NRCOMANDA = '0001'"),
              kSessionOperator);
    EXPECT_EQ(stored("SELECT CDOPERADOR FROM COMANDATESTE WHERE NRCOMANDA = '0002'"),
              "000000000003");
}

// One run per engine from testEngines().
INSTANTIATE_TEST_SUITE_P(Engines, RowRulesSessionTest, ::testing::ValuesIn(testEngines()),
                         engineName);

}  // namespace
}  // namespace vnd::server
