// The branch parameter row over the real server: a branch without a row gets a row of
// defaults that its first save inserts; loads join the names shown beside the codes; saves
// store text as given, and of two conflicting saves exactly one is stored.

#include <gtest/gtest.h>

#include <barrier>
#include <thread>

#include "gateway/packet_json.h"
#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;

// Each engine in testEngines() gets its own LiveServer per test, seeded with the rows whose names
// the branch parameter loads join beside the codes.
class ParavendTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // The seed holds no PARAVEND row, so branch '0001' starts from defaults; its codes (operator
    // 7, consumer type 03, client 42 with cost centre 10, price table 002) are the ones the first
    // test saves, so every joined name has a row to find.
    ParavendTest() : server_(GetParam()) {
        server_.execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Filial Centro');"
            "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('000000000007', 'Maria');"
            "INSERT INTO TIPOCONS (CDTIPOCONS, NMTIPOCONS) VALUES ('03', 'Funcionário');"
            "INSERT INTO CLIENTE (CDCLIENTE, NRINSJURCLIE, NMRAZSOCCLIE, IDTPIJURCLIE) "
            "VALUES ('000000000000000000042', '11222333000181', 'Padaria Aurora Ltda', 'J');"
            "INSERT INTO CCUSCLIE (CDCLIENTE, CDCCUSCLIE, NMCCUSCLIE) "
            "VALUES ('000000000000000000042', '0000000010', 'Cozinha');"
            "INSERT INTO CLIENFILIAL (CDCLIENTE, CDFILIAL) "
            "VALUES ('000000000000000000042', '0001');"
            "INSERT INTO TABEPREC (CDFILIAL, CDTABEPREC, NMTABEPREC) "
            "VALUES ('0001', '002', 'Tabela Balcão');");
    }

    // Calls getPARAVEND with the branch code as its only argument and returns the result packet of
    // the answer.
    DataPacket load(std::string_view branch) {
        return resultPacket(*server_.expectOk("getPARAVEND", argsBody({jsonString(branch)})));
    }

    LiveServer server_;
};

// The load of a branch without a row answers one row of defaults with the branch's name joined,
// and the save of that row as an Insert creates the stored row.
TEST_P(ParavendTest, BranchWithoutRowGetsDefaultsThatItsFirstSaveInserts) {
    const DataPacket defaults = load("0001");
    ASSERT_EQ(defaults.rows.size(), 1u);
    EXPECT_EQ(fieldText(defaults, 0, "CDFILIAL"), "0001");
    EXPECT_EQ(fieldText(defaults, 0, "NMFILIAL"), "Filial Centro");
    EXPECT_EQ(fieldText(defaults, 0, "IDGERACAOTC"), "1");
    EXPECT_EQ(fieldText(defaults, 0, "IDATUIDVCAT"), "N");
    EXPECT_EQ(fieldText(defaults, 0, "CDOPERADOR"), "");
    // Loading the defaults stores nothing: the count stays 0 until the save.
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM PARAVEND"), "0");

    DataPacket edited = normalParavendDefaults(defaults);
    setField(edited, "CDOPERADOR", std::string("000000000007"));
    setField(edited, "CDTIPOCONS", std::string("03"));
    setField(edited, "CDCLIENTE", std::string("000000000000000000042"));
    setField(edited, "CDCCUSCLIE", std::string("0000000010"));
    setField(edited, "CDTABEPREC", std::string("002"));
    // The operator's name is sent as typed, but the reload below expects 'Maria' from OPERADOR, so
    // the shown name comes from the join and not from the saved text.
    setField(edited, "NMOPERADOR", std::string("nome digitado no cliente"));
    // The change is an Insert with an empty old row because the branch had no stored row to
    // update.
    server_.expectOk(
        "setPARAVEND",
        changeLogBody(ChangeLog{edited.fields, {Change{ChangeOp::Insert, {}, edited.rows[0]}}}));

    const DataPacket stored = load("0001");
    ASSERT_EQ(stored.rows.size(), 1u);
    // Every joined name comes from the seeded tables, and the default IDGERACAOTC of '1' is still
    // there after the insert.
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"CDOPERADOR", "000000000007"},     {"NMOPERADOR", "Maria"},
        {"NMTIPOCONS", "Funcionário"},      {"NMRAZSOCCLIE", "Padaria Aurora Ltda"},
        {"NRINSJURCLIE", "11222333000181"}, {"IDTPIJURCLIE", "J"},
        {"NMCCUSCLIE", "Cozinha"},          {"NMTABEPREC", "Tabela Balcão"},
        {"NMFILIAL", "Filial Centro"},      {"IDGERACAOTC", "1"},
    };
    for (const auto& [field, value] : expected) {
        EXPECT_EQ(fieldText(stored, 0, field), value) << field;
    }
}

TEST_P(ParavendTest, UnknownBranchGetsNoRow) { EXPECT_TRUE(load("0999").rows.empty()); }

TEST_P(ParavendTest, SqlLookingTextIsStoredVerbatim) {
    // A stored row is inserted first so that the save below is an Update of that row.
    server_.execute("INSERT INTO PARAVEND (CDFILIAL) VALUES ('0001')");
    const DataPacket before = load("0001");
    DataPacket after = before;
    // In C++ source this holds backslashes, a quote, a semicolon and a comment marker; the reload
    // must return both texts byte for byte.
    const std::string hostile = "C:\\dotz'; DROP TABLE PARAVEND; --\\";
    const std::string quotes = "' OR '1'='1 \"ç\"";
    setField(after, "DSDIRARQDOTZ", hostile);
    setField(after, "CDINTEGRADOTZ", quotes);
    server_.expectOk("setPARAVEND", updateBody(before, after));

    const DataPacket stored = load("0001");
    EXPECT_EQ(fieldText(stored, 0, "DSDIRARQDOTZ"), hostile);
    EXPECT_EQ(fieldText(stored, 0, "CDINTEGRADOTZ"), quotes);
    // One row is still there, so the text neither dropped the table nor added a row.
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM PARAVEND"), "1");
}

// The key change and the DSDIRARQDOTZ change are in the same update; the refusal keeps both rows
// as seeded, so neither part is applied.
TEST_P(ParavendTest, AnUpdateThatMovesTheRowToAnotherBranchIsRefusedWhole) {
    server_.execute(
        "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0003', 'Filial Norte');"
        "INSERT INTO PARAVEND (CDFILIAL, DSDIRARQDOTZ) VALUES ('0001', 'um');"
        "INSERT INTO PARAVEND (CDFILIAL, DSDIRARQDOTZ) VALUES ('0003', 'tres')");
    const DataPacket before = load("0001");
    DataPacket moved = before;
    setField(moved, "CDFILIAL", std::string("0003"));
    setField(moved, "DSDIRARQDOTZ", std::string("movido"));

    const HttpAnswer answer = server_.call("setPARAVEND", updateBody(before, moved));
    // The refusal comes as HTTP 200 with the error text in the JSON body, not as an HTTP error.
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(JsonAnswer(answer.body).error(), "A chave do registro não pode ser alterada.");
    EXPECT_EQ(fieldText(load("0001"), 0, "DSDIRARQDOTZ"), "um");
    EXPECT_EQ(fieldText(load("0003"), 0, "DSDIRARQDOTZ"), "tres");
}

// Both updates start from the same loaded row, so whichever arrives second finds the row already
// changed by the first.
TEST_P(ParavendTest, OfTwoConflictingSavesOneIsStoredAndTheOtherRefusedWhole) {
    server_.execute("INSERT INTO PARAVEND (CDFILIAL) VALUES ('0001')");
    const DataPacket before = load("0001");
    DataPacket first = before;
    setField(first, "DSDIRARQDOTZ", std::string("C:\\primeiro\\"));
    DataPacket second = before;
    setField(second, "DSDIRARQDOTZ", std::string("C:\\segundo\\"));
    setField(second, "CDINTEGRADOTZ", std::string("SEGUNDO"));
    const std::string bodies[] = {updateBody(before, first), updateBody(before, second)};

    HttpAnswer answers[2];
    // Each thread waits at the barrier until the other arrives, so the two calls are sent as close
    // together as the threads allow.
    std::barrier start(2);
    {
        // The jthreads join when this block closes, so both answers are complete before the loop
        // below reads them.
        std::jthread clients[2];
        for (int i = 0; i < 2; ++i) {
            clients[i] = std::jthread([&, i] {
                start.arrive_and_wait();
                answers[i] = server_.call("setPARAVEND", bodies[i]);
            });
        }
    }
    // Index of the accepted save, or -1 while none has been seen; a second acceptance fails the
    // check inside the loop.
    int stored = -1;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(answers[i].status, 200) << answers[i].body;
        if (JsonAnswer(answers[i].body).ok()) {
            EXPECT_EQ(stored, -1) << "both saves were accepted";
            stored = i;
        } else {
            EXPECT_EQ(JsonAnswer(answers[i].body).error(),
                      "O registro foi alterado por outro usuário. Recarregue os dados e tente "
                      "novamente.");
        }
    }
    ASSERT_NE(stored, -1) << "no save was accepted";
    const DataPacket now = load("0001");
    EXPECT_EQ(fieldText(now, 0, "DSDIRARQDOTZ"), stored == 0 ? "C:\\primeiro\\" : "C:\\segundo\\");
    // The stored row is wholly the winner's: when the first save wins, CDINTEGRADOTZ stays empty,
    // so no field of the refused second save was stored.
    EXPECT_EQ(fieldText(now, 0, "CDINTEGRADOTZ"), stored == 0 ? "" : "SEGUNDO");
}

// After each save, the database ends every other connection carrying the test connection's
// application name; the next pass's load and save must still succeed.
TEST_P(ParavendTest, CallsGoOnWhenTheDatabaseEndedTheServersConnectionsBetweenThem) {
    if (GetParam() != db::Engine::PostgreSQL) GTEST_SKIP() << "only PostgreSQL ends connections";
    server_.execute("INSERT INTO PARAVEND (CDFILIAL) VALUES ('0001')");
    const std::string names[] = {"C:\\antes\\", "C:\\depois\\"};
    for (const std::string& name : names) {
        const DataPacket before = load("0001");
        DataPacket after = before;
        setField(after, "DSDIRARQDOTZ", name);
        server_.expectOk("setPARAVEND", updateBody(before, after));
        EXPECT_EQ(fieldText(load("0001"), 0, "DSDIRARQDOTZ"), name);
        // Every connection of the server's pool, not the test's own.
        EXPECT_NE(
            server_.queryText("SELECT COUNT(pg_terminate_backend(pid, 5000)) FROM pg_stat_activity "
                              "WHERE application_name = current_setting('application_name') "
                              "AND pid <> pg_backend_pid()"),
            "0");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ParavendTest, ::testing::ValuesIn(testEngines()), engineName);

}  // namespace
}  // namespace vnd::server
