// The receivables panel of a branch (the PARAVEND fields of "Integração Contas a Receber",
// "Filial") over the real server: setPARAVEND refuses what that panel's checks refuse, with
// the screen's texts, and keeps an unknown output series as typed.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;

class ReceivablesParavendTest : public ::testing::TestWithParam<db::Engine> {
protected:
    ReceivablesParavendTest() : server_(GetParam()) {
        // Seed rows the cases depend on: branch 0001 with its company and registrations, account
        // 001, write-off type 01, operation type 01 outgoing ('S') and 02 incoming ('E'),
        // adjustment 0001 increasing ('A') and 0002 decreasing ('D'), both with IDTPAJRECEBER 'N',
        // and branch 0001's PARAVEND row with all three closing flags 'N'.
        server_.execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL, CDEMPRESA, CDINSCESTA, CDINSCMUNI) VALUES "
            "('0001', 'Centro', '01', '110042490114', '30485721');"
            "INSERT INTO CONTCORR (CDREDUCONT, DSCONTCORR) VALUES ('001', 'BB');"
            "INSERT INTO TIPOBAIXAREC (CDTPBAIXAREC, NMTPBAIXAREC) VALUES ('01', 'RECEBIMENTO');"
            "INSERT INTO TIPOOPERAC (CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP) VALUES "
            "('01', 'VENDA', 'S'), ('02', 'DEVOLUÇÃO', 'E');"
            "INSERT INTO TIPOAJRECEBER (CDAJUCTREC, DSAJUCTREC, IDAJUCTREC, IDTPAJRECEBER) VALUES "
            "('0001', 'ACRÉSCIMO', 'A', 'N'), ('0002', 'REDUÇÃO', 'D', 'N');"
            "INSERT INTO PARAVEND (CDFILIAL, IDFECHACUPOM, IDUTFECHAUTO, IDUTLIBERAPROV) VALUES "
            "('0001', 'N', 'N', 'N')");
    }

    // Reads branch 0001's PARAVEND row through getPARAVEND and returns the packet of its result;
    // the tests use it both as the before image of an update and to read back what was stored.
    DataPacket load() {
        return resultPacket(*server_.expectOk("getPARAVEND", argsBody({jsonString("0001")})));
    }

    LiveServer server_;
};

TEST_P(ReceivablesParavendTest, ThePanelsValuesAreCheckedWithTheScreensTexts) {
    // One refused edit: its values are applied in order to a copy of the stored row, so a case can
    // set two fields together, such as an account with its write-off type.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, Value>> values;
        std::string message;  // the refusal contains it
    };
    // Operation 02 is registered but incoming, so it is refused like the unknown 09. The
    // decreasing adjustment 0002 is refused for the fee difference, surplus and service charge,
    // and the increasing 0001 for the shortfall. The flags form a chain: IDUTFECHAUTO needs
    // IDFECHACUPOM, and IDUTLIBERAPROV needs IDUTFECHAUTO even with IDFECHACUPOM set.
    const Case cases[] = {
        {"an unknown operation type",
         {{"CDTPOPERCNTREC", std::string("09")}},
         "Tipo de Operação não cadastrada."},
        {"an incoming operation type",
         {{"CDTPOPERCNTREC", std::string("02")}},
         "Tipo de Operação não cadastrada."},
        {"an unknown account",
         {{"CDREDUCONT", std::string("009")}, {"CDTPBAIXAREC", std::string("01")}},
         "Conta Corrente não cadastrada."},
        {"an unknown write-off type",
         {{"CDREDUCONT", std::string("001")}, {"CDTPBAIXAREC", std::string("09")}},
         "Tipo de Baixa de Conta a Receber não cadastrada."},
        {"an account without write-off type",
         {{"CDREDUCONT", std::string("001")}},
         "Tipo de Baixa de Conta a Receber deve ser informada."},
        {"a write-off type without account",
         {{"CDTPBAIXAREC", std::string("01")}},
         "Conta Corrente deve ser informada."},
        {"a fee difference adjustment that decreases",
         {{"CDAJDIFTXADMREC", std::string("0002")}},
         "Tipo de Ajuste não cadastrado."},
        {"a shortfall adjustment that increases",
         {{"CDTPAJUSANGRRED", std::string("0001")}},
         "Tipo de Ajuste não cadastrado."},
        {"a surplus adjustment that decreases",
         {{"CDTPAJUSANGRACR", std::string("0002")}},
         "Tipo de Ajuste não cadastrado."},
        {"a service charge adjustment that decreases",
         {{"CDTPAJTXSERV", std::string("0002")}},
         "Tipo de Ajuste não cadastrado."},
        {"an unknown service fee adjustment",
         {{"CDTPAJTXADMSERV", std::string("0099")}},
         "Tipo de Ajuste não cadastrado."},
        {"a service fee over 100", {{"VRTAXAADMISERV", 100.5}}, "Valor deve estar entre 0 e 100."},
        {"a negative service fee", {{"VRTAXAADMISERV", -2.0}}, "Valor deve estar entre 0 e 100."},
        {"an automatic approval without the closing routine",
         {{"IDUTFECHAUTO", std::string("S")}},
         "O valor do campo IDUTFECHAUTO não está na forma normal"},
        {"the user's release without the automatic approval",
         {{"IDFECHACUPOM", std::string("S")}, {"IDUTLIBERAPROV", std::string("S")}},
         "O valor do campo IDUTLIBERAPROV não está na forma normal"},
    };
    const DataPacket before = load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the unchanged stored row, so no field of an earlier case
        // carries into the next.
        DataPacket after = before;
        for (const auto& [field, value] : c.values) setField(after, field, value);
        // call is used rather than expectOk because a refusal is wanted; the text is searched
        // rather than compared whole, since the normal-form messages go on after the field name.
        const std::string error =
            JsonAnswer(server_.call("setPARAVEND", updateBody(before, after)).body).error();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // No refused call leaves a row in HISTALTERACAO.
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM HISTALTERACAO"), "0");
}

TEST_P(ReceivablesParavendTest, AnUnknownSeriesIsKeptAsTypedAndTheClosingFlagsFollowEachOther) {
    const DataPacket before = load();
    DataPacket after = before;
    // Series 77 names no registered series; the checks below expect the code kept as typed while
    // its description comes back empty.
    setField(after, "CDSERIECNTREC", std::string("77"));
    // The branch's own company and registrations, the same values seeded in FILIAL.
    setField(after, "CDEMPRESA", std::string("01"));
    setField(after, "CDINSCESTA", std::string("110042490114"));
    setField(after, "CDINSCMUNI", std::string("30485721"));
    // All three closing flags are 'S', so the chain refused in the other test is complete here and
    // IDUTLIBERAPROV is stored.
    setField(after, "IDFECHACUPOM", std::string("S"));
    setField(after, "IDUTFECHAUTO", std::string("S"));
    setField(after, "IDUTLIBERAPROV", std::string("S"));
    // 2.5 lies inside the 0 to 100 range that refuses 100.5 and -2.
    setField(after, "VRTAXAADMISERV", 2.5);
    server_.expectOk("setPARAVEND", updateBody(before, after));
    const DataPacket stored = load();
    EXPECT_EQ(fieldText(stored, 0, "CDSERIECNTREC"), "77");
    EXPECT_EQ(fieldText(stored, 0, "DSSERIECNTREC"), "");
    EXPECT_EQ(fieldText(stored, 0, "IDUTLIBERAPROV"), "S");
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivablesParavendTest, ::testing::ValuesIn(testEngines()),
                         engineName);

}  // namespace
}  // namespace vnd::server
