// Codes checked by the server: a client that skips the screen cannot store a code that names no
// row, nor a value that the rules would still rewrite. Each refusal answers the lookup's (or the
// normal form's) text and stores nothing of the call; a dangling code stored before the check
// existed never blocks an update that leaves it alone, and an empty code names nothing.

#include <gtest/gtest.h>

#include "gateway/packet_json.h"
#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;

const char* const kClient = "000000000000000000042";
const char* const kInactiveClient = "000000000000000000043";
const char* const kClientOfAnotherBranch = "000000000000000000044";
const std::string kPriceTableUnknown = "Tabela de preço não cadastrada.";
const std::string kClientUnknown = "Cliente não cadastrado.";

class ReferencesTest : public ::testing::TestWithParam<db::Engine> {
protected:
    ReferencesTest() : server_(GetParam()) {
        server_.execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL, CDEMPRESA, CDINSCESTA, CDINSCMUNI) VALUES "
            "('0001', 'Centro', '01', '111', '222'), ('0002', 'Praia', '01', '333', '444');"
            "INSERT INTO TABEPREC (CDFILIAL, CDTABEPREC, NMTABEPREC) VALUES "
            "('0001', '001', 'Balcão'), ('0002', '002', 'Praia');"
            "INSERT INTO CLIENTE (CDCLIENTE, NMRAZSOCCLIE, IDCLIEATIV) VALUES "
            "('000000000000000000042', 'Aurora', NULL), ('000000000000000000043', 'Inativo', 'N'),"
            "('000000000000000000044', 'Da Praia', 'S');"
            "INSERT INTO CLIENFILIAL (CDCLIENTE, CDFILIAL) VALUES "
            "('000000000000000000042', '0001'), ('000000000000000000043', '0001'),"
            "('000000000000000000044', '0002');"
            "INSERT INTO CCUSCLIE (CDCLIENTE, CDCCUSCLIE, NMCCUSCLIE) VALUES "
            "('000000000000000000042', '0000000010', 'Cozinha'),"
            "('000000000000000000044', '0000000020', 'Salão');"
            "INSERT INTO FAMILISALD (CDFAMILISALD, NMFAMILISALD) VALUES ('001', 'Bebidas'),"
            "('002', 'Doces');"
            "INSERT INTO FAMILISALDFILI (CDFILIAL, CDFAMILISALD) VALUES ('0001', '001');"
            "INSERT INTO TIPOOPERAC (CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP) VALUES "
            "('01', 'Venda', 'S'), ('02', 'Compra', 'E');"
            "INSERT INTO TIPOAJRECEBER (CDAJUCTREC, DSAJUCTREC, IDAJUCTREC, IDTPAJRECEBER) VALUES "
            "('A001', 'Acréscimo', 'A', 'N'), ('D001', 'Redução', 'D', 'N'),"
            "('A002', 'Acréscimo especial', 'A', 'S');"
            "INSERT INTO CAIXA (CDFILIAL, CDCAIXA, NMCAIXA) VALUES ('0001', '001', 'Caixa 1');"
            "INSERT INTO VENDEDOR (CDVENDEDOR, NMRAZSOCVEN) VALUES ('0001', 'João');"
            "INSERT INTO SERIENF (CDEMPRESA, CDINSCESTA, CDINSCMUNI, CDSERIE, DSSERIE) VALUES "
            "('01', '111', '222', '1', 'Série da Matriz');");
    }

    DataPacket load(std::string_view branch) {
        return resultPacket(*server_.expectOk("getPARAVEND", argsBody({jsonString(branch)})));
    }

    // The branch's row as the screen posts it: the defaults in normal form, with a client and
    // its cost centre for the first branch.
    DataPacket posted(std::string_view branch) {
        DataPacket row = normalParavendDefaults(load(branch));
        if (branch == "0001") {
            setField(row, "CDCLIENTE", std::string(kClient));
            setField(row, "CDCCUSCLIE", std::string("0000000010"));
        }
        return row;
    }

    LiveServer server_;
};

TEST_P(ReferencesTest, BranchRowsWithCodesThatNameNoRowAreRefusedWholeWithTheLookupsText) {
    struct Case {
        const char* field;
        Value value;
        std::string message;
    };
    const Case cases[] = {
        {"CDTABEPREC", std::string("999"), kPriceTableUnknown},
        {"CDTABEPREC", std::string("002"), kPriceTableUnknown},  // another branch's table
        {"CDCLIENTE", std::string("000000000000000000099"), kClientUnknown},
        {"CDCLIENTE", std::string(kClientOfAnotherBranch), kClientUnknown},
        {"CDCLIENTE", std::string(kInactiveClient), kClientUnknown},
        {"CDCCUSCLIE", std::string("0000000020"),
         "Centro de custo não cadastrado para o cliente informado."},
        {"CDFAMISALDPADR", std::string("002"), "Família de Produtos não cadastrada para a filial."},
        {"CDTIPOOPERFRAN", std::string("02"), "Tipo de Operação não cadastrada."},
        {"CDTPAJUSANGRRED", std::string("A001"), "Tipo de Ajuste não cadastrado."},
        {"CDAJDIFTXADMREC", std::string("A002"), "Tipo de Ajuste não cadastrado."},
        {"CDCAIXANOCASH", std::string("002"), "Caixa não cadastrado para a filial informada."},
        {"CDOPERADOR", std::string("000000000007"), "Operador não cadastrado."},
        {"VRMAXSANGRIA", -5.0,
         "O valor do campo VRMAXSANGRIA não está na forma normal: foi enviado -5, a forma normal "
         "é 0."},
        {"DSDIRARQDOTZ", std::string("C:\\dotz"),
         "O valor do campo DSDIRARQDOTZ não está na forma normal: foi enviado \"C:\\dotz\", a "
         "forma normal é \"C:\\dotz\\\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A good row of another branch first, the bad one second: neither is stored.
        DataPacket bad = posted("0001");
        setField(bad, c.field, c.value);
        EXPECT_EQ(server_.expectRefused("setPARAVEND", insertBody({posted("0002"), bad})),
                  c.message);
        EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM PARAVEND"), "0");

        // The same value as an update of a stored row: the stored row stays as it was.
        server_.expectOk("setPARAVEND", insertBody({posted("0001")}));
        const DataPacket before = load("0001");
        DataPacket after = before;
        setField(after, c.field, c.value);
        EXPECT_EQ(server_.expectRefused("setPARAVEND", updateBody(before, after)), c.message);
        EXPECT_EQ(load("0001").rows.at(0), before.rows.at(0));
        server_.execute("DELETE FROM PARAVEND");
    }
}

TEST_P(ReferencesTest, CodesThatNameTheirRowsOrNothingAreStored) {
    DataPacket row = posted("0001");
    const std::pair<const char*, const char*> codes[] = {
        {"CDTABEPREC", "001"},
        {"CDFAMISALDPADR", "001"},
        {"CDTIPOOPERFRAN", "01"},
        {"CDTPOPERCNTREC", "01"},
        {"CDTPAJUSANGRRED", "D001"},
        {"CDTPAJUSANGRACR", "A001"},
        {"CDCAIXANOCASH", "001"},
        {"CDCLIFRAN", kClientOfAnotherBranch},
        {"CDSERIE", "1"},
        {"CDSERIEFRAN", "9"},  // a series not registered is accepted
    };
    for (const auto& [field, code] : codes) setField(row, field, std::string(code));
    // Empty codes name nothing: null, an empty text, blanks.
    setField(row, "CDOPERADOR", Value{});
    setField(row, "CDTIPOCONS", std::string());
    setField(row, "CDSETOR", std::string("   "));
    server_.expectOk("setPARAVEND", insertBody({row}));

    const DataPacket stored = load("0001");
    EXPECT_EQ(fieldText(stored, 0, "NMTABEPREC"), "Balcão");
    EXPECT_EQ(fieldText(stored, 0, "DSSERIE"), "Série da Matriz");
    EXPECT_EQ(fieldText(stored, 0, "CDSERIEFRAN"), "9");
    EXPECT_EQ(fieldText(stored, 0, "CDSETOR"), "   ");
}

TEST_P(ReferencesTest, DanglingCodesStoredBeforeBlockOnlyTheUpdatesThatTouchTheirLookup) {
    // Written by another program: a price table and a cost centre that name nothing.
    server_.execute(
        "INSERT INTO PARAVEND (CDFILIAL, CDTABEPREC, CDCLIENTE, CDCCUSCLIE) "
        "VALUES ('0001', '999', '000000000000000000044', '0000000020')");
    const DataPacket before = load("0001");
    DataPacket after = before;
    setField(after, "CDINTEGRADOTZ", std::string("DOTZ01"));
    server_.expectOk("setPARAVEND", updateBody(before, after));
    EXPECT_EQ(fieldText(load("0001"), 0, "CDTABEPREC"), "999");

    // The cost centre is looked up by the client: changing the client checks it again.
    const DataPacket stored = load("0001");
    DataPacket otherClient = stored;
    setField(otherClient, "CDCLIENTE", std::string(kClient));
    EXPECT_EQ(server_.expectRefused("setPARAVEND", updateBody(stored, otherClient)),
              "Centro de custo não cadastrado para o cliente informado.");
    setField(otherClient, "CDCCUSCLIE", std::string("0000000010"));
    server_.expectOk("setPARAVEND", updateBody(stored, otherClient));
}

TEST_P(ReferencesTest, ContractsAndGeneralParametersNameRowsThatExist) {
    const DataPacket contracts =
        resultPacket(*server_.expectOk("getCONTRATOFIL", argsBody({jsonString("0001")})));
    ChangeLog log{contracts.fields, {}};
    for (const char* branch : {"0001", "0999"}) {
        log.changes.push_back(
            Change{ChangeOp::Insert, {}, {std::string(branch), std::string("Contrato")}});
    }
    EXPECT_EQ(server_.expectRefused("setCONTRATOFIL", changeLogBody(log)),
              "Filial não cadastrada.");
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM CONTRATOFIL"), "0");

    // The schema holds the company's one row; the rules want its minutes filled.
    server_.execute("UPDATE PARAMGERAL SET NRMINVENDALOEXT = 10");
    const DataPacket before = resultPacket(*server_.expectOk("getPARAMGERAL", argsBody({})));
    DataPacket after = before;
    setField(after, "CDVENDEDORDLV", std::string("0099"));
    setField(after, "DSEMAILFROM", std::string("vendas@example.com"));
    EXPECT_EQ(server_.expectRefused("setPARAMGERAL", updateBody(before, after)),
              "Vendedor não cadastrado.");
    setField(after, "CDVENDEDORDLV", std::string("0001"));
    server_.expectOk("setPARAMGERAL", updateBody(before, after));
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) || '/' || MAX(CDVENDEDORDLV) FROM PARAMGERAL"),
              "1/0001");
}

INSTANTIATE_TEST_SUITE_P(Engines, ReferencesTest, ::testing::ValuesIn(testEngines()), engineName);

}  // namespace
}  // namespace vnd::server
