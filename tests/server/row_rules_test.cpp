// The row rules of the parameters on the server: a client that skips the screen cannot store
// what the screen refuses. A save with a row a rule refuses answers the screen's text and
// stores nothing; a rule runs on every inserted row and on an updated row only when the update
// changes a field it reads, so a stored value the save does not touch never blocks it.

#include <gtest/gtest.h>

#include "gateway/packet_json.h"
#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;

const std::string kTimeOutOutOfRange =
    "Tempo Time-Out inválido para Transmissão NFCe no Vendalo. Valor parametrizado deve estar "
    "entre 3 e 45 segundos.";
const std::string kCleaningTooShort =
    "O timer para limpeza do Auto Atendimento deve ser superior a 20 segundos, que é o tempo de "
    "limpeza padrão.";
const std::string kTimeOutMissing =
    "Tempo Time-Out para Transmissão NFCe no Vendalo deve ser informado.";

class RowRulesTest : public ::testing::TestWithParam<db::Engine> {
protected:
    RowRulesTest() : server_(GetParam()) {
        server_.execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Centro'), "
            "('0002', 'Praia');"
            "INSERT INTO CAIXA (CDFILIAL, CDCAIXA, NMCAIXA, IDTPEMISSAOVENDALO) "
            "VALUES ('0002', '001', 'Caixa 1', 'FNC');");
    }

    DataPacket load(std::string_view method, std::string_view argument = {}) {
        const std::string body = argument.empty() ? argsBody({}) : argsBody({jsonString(argument)});
        return resultPacket(*server_.expectOk(method, body));
    }

    LiveServer server_;
};

TEST_P(RowRulesTest, BranchRowsTheScreenRefusesAreRefusedWithItsTextAndNothingIsStored) {
    struct Case {
        const char* field;
        const char* value;
        std::string message;
    };
    const Case cases[] = {
        {"NRTIMEOUTNFCE", "50", kTimeOutOutOfRange},
        {"NRTIMEOUTNFCE", "2", kTimeOutOutOfRange},
        {"NRSEGLIMPEZATAA", "19", kCleaningTooShort},
        {"NRMINEXPVENDA", "100",
         "Qtde de minutos para exportação das vendas deve estar entre 1 e "
         "99."},
        {"HRTEMPOROD", "0000", "Tempo de duração do rodízio deve ser maior do que zero."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // Inserted with a valid row of another branch in the same call: neither is stored.
        const DataPacket valid = normalParavendDefaults(load("getPARAVEND", "0001"));
        DataPacket invalid = normalParavendDefaults(load("getPARAVEND", "0002"));
        setField(invalid, "NRTIMEOUTNFCE", std::string("30"));
        setField(invalid, c.field, std::string(c.value));
        EXPECT_EQ(server_.expectRefused("setPARAVEND", insertBody({valid, invalid})), c.message);
        EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM PARAVEND"), "0");

        // Updated from a stored row: the stored value stays.
        server_.expectOk("setPARAVEND", insertBody({valid}));
        const DataPacket before = load("getPARAVEND", "0001");
        DataPacket after = before;
        setField(after, c.field, std::string(c.value));
        EXPECT_EQ(server_.expectRefused("setPARAVEND", updateBody(before, after)), c.message);
        EXPECT_EQ(load("getPARAVEND", "0001").rows.at(0), before.rows.at(0));
        server_.execute("DELETE FROM PARAVEND");
    }
}

TEST_P(RowRulesTest, BranchWithAnFncRegisterMustGiveTheTimeOut) {
    const DataPacket withRegister = normalParavendDefaults(load("getPARAVEND", "0002"));
    EXPECT_EQ(server_.expectRefused("setPARAVEND", insertBody({withRegister})), kTimeOutMissing);
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM PARAVEND"), "0");

    server_.expectOk("setPARAVEND",
                     insertBody({normalParavendDefaults(load("getPARAVEND", "0001"))}));
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM PARAVEND"), "1");
}

TEST_P(RowRulesTest, StoredValueARuleRefusesDoesNotBlockAnUpdateOfOtherFields) {
    server_.execute(
        "INSERT INTO PARAVEND (CDFILIAL, NRTIMEOUTNFCE, NRSEGLIMPEZATAA) "
        "VALUES ('0001', '50', '19')");
    const DataPacket before = load("getPARAVEND", "0001");
    DataPacket after = before;
    setField(after, "CDINTEGRADOTZ", std::string("DOTZ01"));
    server_.expectOk("setPARAVEND", updateBody(before, after));
    EXPECT_EQ(server_.queryText("SELECT CDINTEGRADOTZ FROM PARAVEND"), "DOTZ01");
    EXPECT_EQ(server_.queryText("SELECT NRTIMEOUTNFCE FROM PARAVEND"), "50");

    // A change of a field the rule reads runs it, on the whole row that would be stored.
    const DataPacket stored = load("getPARAVEND", "0001");
    DataPacket timeOut = stored;
    setField(timeOut, "NRTIMEOUTNFCE", std::string("46"));
    EXPECT_EQ(server_.expectRefused("setPARAVEND", updateBody(stored, timeOut)),
              kTimeOutOutOfRange);
    EXPECT_EQ(server_.queryText("SELECT NRTIMEOUTNFCE FROM PARAVEND"), "50");
}

TEST_P(RowRulesTest, UpdateCarryingOnlySomeFieldsIsCheckedWithTheStoredRest) {
    // The change carries the key and the justification only; the rule that reads it also
    // reads the time-out, which comes from the stored row.
    server_.execute("INSERT INTO PARAVEND (CDFILIAL, NRTIMEOUTNFCE) VALUES ('0002', '60')");
    const std::vector<FieldDef> fields = {{"CDFILIAL", FieldType::String, 4},
                                          {"DSJUSTCANCNFCE", FieldType::String, 250}};
    const std::string body = changeLogBody(ChangeLog{
        fields,
        {Change{ChangeOp::Update,
                {std::string("0002"), Value{}},
                {std::string("0002"), std::string("Cancelamento automático por falha")}}}});
    EXPECT_EQ(server_.expectRefused("setPARAVEND", body), kTimeOutOutOfRange);
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM PARAVEND WHERE DSJUSTCANCNFCE IS NULL"), "1");
}

TEST_P(RowRulesTest, GeneralParametersAreCheckedAsOnTheScreen) {
    const DataPacket geral = load("getPARAMGERAL");
    const std::string minutes = server_.queryText("SELECT NRMINVENDALOEXT FROM PARAMGERAL");
    DataPacket tooLong = geral;
    setField(tooLong, "NRMINVENDALOEXT", std::int64_t{31});
    EXPECT_EQ(server_.expectRefused("setPARAMGERAL", updateBody(geral, tooLong)),
              "O intervalo máximo do VendaloExp é de 30 minutos. Favor informar um valor entre 3 "
              "e 30 minutos.");
    DataPacket badAddress = geral;
    setField(badAddress, "DSEMAILFROM", std::string("vendas@x.com"));
    EXPECT_EQ(server_.expectRefused("setPARAMGERAL", updateBody(geral, badAddress)),
              "Formato de e-mail inválido, favor informar um e-mail válido.");
    EXPECT_EQ(server_.queryText("SELECT NRMINVENDALOEXT FROM PARAMGERAL"), minutes);

    // The screen stores the address without its surrounding blanks; the server refuses one
    // with them rather than store what the screen would not (or rewrite what the client holds).
    DataPacket address = geral;
    setField(address, "DSEMAILFROM", std::string(" vendas@exemplo.com.br"));
    EXPECT_EQ(server_.expectRefused("setPARAMGERAL", updateBody(geral, address)),
              "O valor do campo DSEMAILFROM não está na forma normal: foi enviado \" "
              "vendas@exemplo.com.br\", a forma normal é \"vendas@exemplo.com.br\".");
    setField(address, "DSEMAILFROM", std::string("vendas@exemplo.com.br"));
    server_.expectOk("setPARAMGERAL", updateBody(geral, address));
    EXPECT_EQ(server_.queryText("SELECT DSEMAILFROM FROM PARAMGERAL"), "vendas@exemplo.com.br");
}

INSTANTIATE_TEST_SUITE_P(Engines, RowRulesTest, ::testing::ValuesIn(testEngines()), engineName);

}  // namespace
}  // namespace vnd::server
