// The remote methods of the general parameters, the branch lookups, the contracts and the cost
// types over the real server and database.

#include <gtest/gtest.h>

#include "gateway/packet_json.h"
#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;

class RemoteMethodsTest : public ::testing::TestWithParam<db::Engine> {
protected:
    RemoteMethodsTest() : server_(GetParam()) {
        // Seeds the lookup tables with known rows. FAMILISALDFILI ties branch 0001 to families 001
        // and 003 only, and branch 0002 to 002, which the family cases below rely on. The closing
        // UPDATE makes seller 0005 the delivery seller of the existing PARAMGERAL row, so that
        // getPARAMGERAL's answer can carry that seller's name.
        server_.execute(
            "INSERT INTO TIPORETI (CDTIPORETI, NMTIPORETI) VALUES ('01', 'Balcão'), "
            "('02', 'Drive-thru');"
            "INSERT INTO SETOR (CDSETOR, NMSETOR) VALUES ('0001', 'Padaria'), "
            "('0002', 'Açougue');"
            "INSERT INTO FAMILISALD (CDFAMILISALD, NMFAMILISALD) VALUES ('001', 'Bebidas'), "
            "('002', 'Lanches'), ('003', 'Doces');"
            "INSERT INTO FAMILISALDFILI (CDFILIAL, CDFAMILISALD) VALUES ('0001', '001'), "
            "('0001', '003'), ('0002', '002');"
            "INSERT INTO VERBACONS (CDVERBA, NMVERBA) VALUES ('001', 'Refeição'), "
            "('002', 'Lanche');"
            "INSERT INTO LOCALCONS (CDLOCAL, NMLOCAL) VALUES ('001', 'Refeitório');"
            "INSERT INTO VENDEDOR (CDVENDEDOR, NMRAZSOCVEN) VALUES ('0005', 'João Entregas');"
            "UPDATE PARAMGERAL SET CDVENDEDORDLV = '0005';");
    }

    // Builds {"args":[...]} from the texts, each passed through jsonString and joined with commas,
    // so an empty list sends {"args":[]}. The call must succeed, and its result is decoded into a
    // packet.
    DataPacket load(std::string_view method, std::initializer_list<std::string_view> texts) {
        std::vector<std::string> json;
        for (std::string_view text : texts) json.push_back(jsonString(text));
        std::string body = "{\"args\":[";
        // The conditional puts a comma before every element except the first.
        for (std::size_t i = 0; i < json.size(); ++i) body += (i ? "," : "") + json[i];
        return resultPacket(*server_.expectOk(method, body + "]}"));
    }

    // Gives one entry per row, in row order, so a comparison with an expected vector also checks
    // the order of the rows.
    static std::vector<std::string> column(const DataPacket& packet, std::string_view field) {
        std::vector<std::string> values;
        for (std::size_t row = 0; row < packet.rows.size(); ++row) {
            values.push_back(fieldText(packet, row, field));
        }
        return values;
    }

    LiveServer server_;
};

// Two-argument lookups take a code and a flag, where "T" asks for every row. getFamSaldoFili takes
// a branch and then a family code or "T". The one-argument lookups take either a code or "T". An
// unknown code gives an empty column. GetSetor and getsetor must both succeed, so the cases also
// check that method names are matched without regard to case.
TEST_P(RemoteMethodsTest, LookupsAnswerOneCodeOrEveryRowWithTheAllFlag) {
    struct Case {
        std::string method;
        std::vector<std::string> args;
        std::string codeField;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {"getTipoReti", {"02", ""}, "CDTIPORETI", {"02"}},
        {"getTipoReti", {"", "T"}, "CDTIPORETI", {"01", "02"}},
        {"getTipoReti", {"09", ""}, "CDTIPORETI", {}},
        {"GetSetor", {"0002", ""}, "CDSETOR", {"0002"}},
        {"getsetor", {"", "T"}, "CDSETOR", {"0001", "0002"}},
        {"getFamSaldoFili", {"0001", "T"}, "CDFAMILISALD", {"001", "003"}},
        {"getFamSaldoFili", {"0001", "003"}, "CDFAMILISALD", {"003"}},
        {"getFamSaldoFili", {"0001", "002"}, "CDFAMILISALD", {}},
        {"getVerbaConsumo", {"T"}, "CDVERBA", {"001", "002"}},
        {"getVerbaConsumo", {"002"}, "CDVERBA", {"002"}},
        {"getLocalConsumo", {"T"}, "CDLOCAL", {"001"}},
        {"getLocalConsumo", {"007"}, "CDLOCAL", {}},
    };
    // The body is built inline because the arguments are held as a vector, and it is printed when
    // a case fails.
    for (const Case& c : cases) {
        std::string body = "{\"args\":[";
        for (std::size_t i = 0; i < c.args.size(); ++i)
            body += (i ? "," : "") + jsonString(c.args[i]);
        const DataPacket packet = resultPacket(*server_.expectOk(c.method, body + "]}"));
        EXPECT_EQ(column(packet, c.codeField), c.codes) << c.method << " " << body;
    }
    // Also checks that the name column follows the same code order as the code column.
    EXPECT_EQ(column(load("getFamSaldoFili", {"0001", "T"}), "NMFAMILISALD"),
              (std::vector<std::string>{"Bebidas", "Doces"}));
}

TEST_P(RemoteMethodsTest, GeneralParametersCarryTheSellerNameAndSaveOnlyTheirOwnColumns) {
    const DataPacket before = load("getPARAMGERAL", {});
    ASSERT_EQ(before.rows.size(), 1u);
    EXPECT_EQ(fieldText(before, 0, "NMRAZSOCVEN"), "João Entregas");

    // Only DSDIRSALVCAT differs between before and after, so the update changes that single
    // column, and the SELECT reads back what was saved.
    DataPacket after = before;
    after.rows[0][std::size_t(after.fieldIndex("DSDIRSALVCAT"))] = std::string("C:\\Cat52");
    server_.expectOk(
        "setPARAMGERAL",
        changeLogBody(
            ChangeLog{before.fields, {Change{ChangeOp::Update, before.rows[0], after.rows[0]}}}));
    EXPECT_EQ(server_.queryText("SELECT DSDIRSALVCAT FROM PARAMGERAL"), "C:\\Cat52");

    // The single-row records are only edited: an insert is refused and nothing is stored.
    DataPacket second = before;
    // A different key turns the copy into a second parameter row. The insert must fail and leave
    // exactly one row.
    second.rows[0][std::size_t(second.fieldIndex("CDPARGERAL"))] = std::string("0002");
    // call is used rather than expectOk because a refusal is the expected answer here.
    const HttpAnswer refused = server_.call(
        "setPARAMGERAL",
        changeLogBody(ChangeLog{before.fields, {Change{ChangeOp::Insert, {}, second.rows[0]}}}));
    EXPECT_FALSE(JsonAnswer(refused.body).ok());
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM PARAMGERAL"), "1");
}

// FILIAL is seeded because the contract is keyed by branch 0001. The empty load still supplies the
// field list, and each inserted row is {branch, text} in that field order.
TEST_P(RemoteMethodsTest, ContractOverItsLimitIsRefusedNotCut) {
    server_.execute("INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Centro')");
    const DataPacket empty = load("getCONTRATOFIL", {"0001"});
    EXPECT_TRUE(empty.rows.empty());
    auto insert = [&](std::string text) {
        return changeLogBody(ChangeLog{
            empty.fields, {Change{ChangeOp::Insert, {}, {std::string("0001"), std::move(text)}}}});
    };
    // 2,001 two-byte characters (4,002 bytes), and a body of several megabytes.
    std::string tooLong;
    for (int i = 0; i < 2001; ++i) tooLong += "ç";
    // The first text is 3 << 20 = 3,145,728 bytes of 'x'. Each text must get status 200 with a
    // failed JSON answer whose error names TXCONTRATOFIL, so the refusal travels in the body
    // rather than in the HTTP status.
    for (const std::string& text : {tooLong, std::string(3 << 20, 'x')}) {
        const HttpAnswer refused = server_.call("setCONTRATOFIL", insert(text));
        ASSERT_EQ(refused.status, 200);
        EXPECT_FALSE(JsonAnswer(refused.body).ok());
        EXPECT_NE(JsonAnswer(refused.body).error().find("TXCONTRATOFIL"), std::string::npos)
            << refused.body.substr(0, 200);
    }
    // Neither attempt may leave a row behind.
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM CONTRATOFIL"), "0");

    // Dropping the first two bytes removes one "ç", leaving 2,000 characters. This text must be
    // stored and read back unchanged, which shows the value is not cut.
    const std::string fits = tooLong.substr(2);  // 4,000 bytes
    server_.expectOk("setCONTRATOFIL", insert(fits));
    EXPECT_EQ(column(load("getCONTRATOFIL", {"0001"}), "TXCONTRATOFIL"),
              std::vector<std::string>{fits});
}

TEST_P(RemoteMethodsTest, CostTypesComeInTheirFixedOrder) {
    // The third argument names the module to call. Each code must parse with std::stoi and equal
    // its 1-based position: 1, 2, 3 and so on.
    const HttpAnswer answer = server_.call("getTipoCusto", "{\"args\":[]}", "cus.RDMCUSTPROD");
    ASSERT_EQ(answer.status, 200) << answer.body;
    const DataPacket packet = resultPacket(JsonAnswer(answer.body));
    const std::vector<std::string> codes = column(packet, "CDTIPOCUSTO");
    ASSERT_FALSE(codes.empty());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(std::stoi(codes[i]), int(i + 1)) << "position " << i + 1;
    }
}

TEST_P(RemoteMethodsTest, DatabaseFailureAnswersAPlainTextWithoutSql) {
    // Dropping the table makes the lookup fail inside the database. The answer must still have
    // status 200, carry the fixed message, and never contain the table name, so no SQL text
    // reaches the client.
    server_.execute("DROP TABLE TIPORETI");
    const HttpAnswer answer = server_.call("getTipoReti", R"({"args":["01",""]})");
    ASSERT_EQ(answer.status, 200);
    const JsonAnswer json(answer.body);
    EXPECT_FALSE(json.ok());
    EXPECT_EQ(json.error(), "Falha ao acessar o banco de dados. A operação não foi concluída.");
    EXPECT_EQ(answer.body.find("TIPORETI"), std::string::npos) << answer.body;
}

// Runs each test once per engine listed by testEngines(), naming each run with engineName.
INSTANTIATE_TEST_SUITE_P(Engines, RemoteMethodsTest, ::testing::ValuesIn(testEngines()),
                         engineName);

}  // namespace
}  // namespace vnd::server
