// The demo company on every engine: it fills an empty database once, its tax numbers carry
// valid check digits, its branch rows refer to codes that exist, and the lookup queries of the
// screens, run unchanged, find what they look for.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "server/dictionary/demo_data.h"
#include "server/dictionary/migrations.h"
#include "server/dictionary/tax_numbers.h"
#include "tests/db/test_databases.h"

namespace vnd::server {
namespace {

using db::Engine;
using Params = std::vector<std::pair<std::string, std::string>>;

// Each test starts from a migrated database holding the whole demo, filled in SetUp.
class DemoData : public db::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        migrate(db());
        ASSERT_TRUE(fillDemoData(db()));
    }

    std::vector<std::vector<Value>> rows(const std::string& sql, const Params& params = {}) {
        auto query = db().prepare(sql);
        // Each pair binds a parameter by name as a string, so {"CDFILIAL", "0001"} fills :CDFILIAL
        // with '0001'.
        for (const auto& [name, value] : params) query->bind(name, value);
        std::vector<std::vector<Value>> out;
        while (query->step()) {
            std::vector<Value> row;
            for (int i = 0; i < query->columnCount(); ++i) row.push_back(query->column(i));
            out.push_back(std::move(row));
        }
        return out;
    }

    // Reads the first column of the first row; at throws if the query returns no rows.
    std::int64_t count(const std::string& sql) {
        return std::get<std::int64_t>(rows(sql).at(0).at(0));
    }
};

TEST_P(DemoData, FillsAnEmptyDatabaseOnce) {
    const std::int64_t clients = count("SELECT COUNT(*) FROM CLIENTE");
    EXPECT_GT(clients, 40);
    // A second fill finds every step recorded, so it runs none and returns 0.
    EXPECT_EQ(fillDemoData(db()), std::optional<int>(0));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIENTE"), clients);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FILIAL"), 5);
}

TEST_P(DemoData, TaxNumbersHaveValidCheckDigits) {
    int persons = 0;
    int companies = 0;
    // A client typed "F" is a person and must carry a valid CPF; any other type is checked as a
    // CNPJ.
    for (const auto& row : rows("SELECT NRINSJURCLIE, IDTPIJURCLIE FROM CLIENTE")) {
        const std::string number = std::get<std::string>(row[0]);
        if (std::get<std::string>(row[1]) == "F") {
            EXPECT_TRUE(isValidCpf(number)) << number;
            ++persons;
        } else {
            EXPECT_TRUE(isValidCnpj(number)) << number;
            ++companies;
        }
    }
    // Both counts must be positive, so neither check above can pass by running over no rows.
    EXPECT_GT(persons, 0);
    EXPECT_GT(companies, 0);
    for (const auto& row : rows("SELECT NRINSJURFILI FROM FILIAL")) {
        EXPECT_TRUE(isValidCnpj(std::get<std::string>(row[0])));
    }
}

TEST_P(DemoData, BranchRowsReferToCodesThatExist) {
    // Exactly one branch has no PARAVEND row; every other branch has one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM FILIAL F WHERE NOT EXISTS "
                    "(SELECT 1 FROM PARAVEND P WHERE P.CDFILIAL = F.CDFILIAL)"),
              1)
        << "one branch is left without parameters";
    // Each code of a branch row with the row it names, as the load method joins them.
    const char* const unmatched[] = {
        "CDCLIENTE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CLIENFILIAL C "
        "WHERE C.CDCLIENTE = P.CDCLIENTE AND C.CDFILIAL = P.CDFILIAL)",
        "CDCCUSCLIE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CCUSCLIE C "
        "WHERE C.CDCLIENTE = P.CDCLIENTE AND C.CDCCUSCLIE = P.CDCCUSCLIE)",
        "NOT EXISTS (SELECT 1 FROM TABEPREC T WHERE T.CDFILIAL = P.CDFILIAL AND "
        "T.CDTABEPREC = P.CDTABEPREC)",
        "NOT EXISTS (SELECT 1 FROM SERIENF S WHERE S.CDEMPRESA = P.CDEMPRESA AND "
        "S.CDINSCESTA = P.CDINSCESTA AND S.CDINSCMUNI = P.CDINSCMUNI AND S.CDSERIE = P.CDSERIE)",
        "NOT EXISTS (SELECT 1 FROM CAIXA C WHERE C.CDFILIAL = P.CDFILIAL AND "
        "C.CDCAIXA = P.CDCAIXANOCASH)",
        "NOT EXISTS (SELECT 1 FROM FAMILISALDFILI F WHERE F.CDFILIAL = P.CDFILIAL AND "
        "F.CDFAMILISALD = P.CDFAMISALDPADR)",
        "NOT EXISTS (SELECT 1 FROM OPERADOR O WHERE O.CDOPERADOR = P.CDOPERADOR)",
        "NOT EXISTS (SELECT 1 FROM TIPOAJRECEBER A WHERE A.CDAJUCTREC = P.CDTPAJUSANGRRED "
        "AND A.IDAJUCTREC = 'D')",
        "CDPRODUTOROY IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PRODUTO R "
        "WHERE R.CDPRODUTO = P.CDPRODUTOROY AND R.CDTPCTRECEB IS NOT NULL)",
    };
    // Each condition is true for a PARAVEND row whose code names no row; codes guarded by IS NOT
    // NULL may be left empty, the rest must always match, so each count must be 0.
    for (const char* condition : unmatched) {
        EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM PARAVEND P WHERE ") + condition), 0)
            << condition;
    }
}

// The lookup texts of the screens, character for character.
struct Lookup {
    // Labels the lookup in the failure message.
    const char* name;
    const char* sql;
    // Values bound by name, each as text.
    Params params;
    // The number of rows the lookup must return on the demo.
    std::size_t rows;
};

TEST_P(DemoData, LookupQueriesOfTheScreensRunUnchanged) {
    // The tax number is read from client 100001 rather than written here, so the lookups below
    // follow whatever the demo holds.
    const std::string cnpj = std::get<std::string>(
        rows("SELECT NRINSJURCLIE FROM CLIENTE WHERE CDCLIENTE = '100001'").at(0).at(0));
    // Finds the active clients of a branch, those with IDCLIEATIV 'S' or null, by tax number
    // unless TNRINSJURCLIE is 'T'.
    const std::string clientSql =
        "SELECT C.CDCLIENTE, C.NRINSJURCLIE, C.NMRAZSOCCLIE, C.IDTPIJURCLIE FROM CLIENTE C, "
        "CLIENFILIAL CF WHERE (CF.CDFILIAL = :CDFILIAL) AND (C.CDCLIENTE = CF.CDCLIENTE) AND "
        "((C.NRINSJURCLIE = :NRINSJURCLIE) OR (:TNRINSJURCLIE = 'T')) AND ((C.IDCLIEATIV = 'S') "
        "OR (C.IDCLIEATIV IS NULL)) ORDER BY C.CDCLIENTE";
    // Most lookups take a code and a T flag: (X = :X) OR (:TX = 'T') finds one row by code when
    // the flag is empty and every row when it is 'T', so qryFILIAL returns 1 row for 0001 and all
    // 5 branches with 'T'. The two client lookups keep only clientSql's c_str pointer, so
    // clientSql must outlive this vector. Client 100001 is not listed for branch 0003, so that
    // lookup returns 0; qryContRece keeps only products at the highest CDNVPRODUTO.
    const std::vector<Lookup> lookups = {
        {"qryFILIAL",
         "SELECT CDFILIAL, NMFILIAL, CDEMPRESA, CDINSCMUNI, CDINSCESTA FROM FILIAL WHERE "
         "((CDFILIAL = :CDFILIAL) OR (:TCDFILIAL = 'T')) ORDER BY CDFILIAL",
         {{"CDFILIAL", "0001"}, {"TCDFILIAL", ""}},
         1},
        {"qryFILIAL all",
         "SELECT CDFILIAL, NMFILIAL, CDEMPRESA, CDINSCMUNI, CDINSCESTA FROM FILIAL WHERE "
         "((CDFILIAL = :CDFILIAL) OR (:TCDFILIAL = 'T')) ORDER BY CDFILIAL",
         {{"CDFILIAL", ""}, {"TCDFILIAL", "T"}},
         5},
        {"qryVENDEDOR",
         "SELECT CDVENDEDOR, NMRAZSOCVEN FROM VENDEDOR WHERE ((CDVENDEDOR = :CDVENDEDOR) OR "
         "(:TCDVENDEDOR = 'T')) ORDER BY CDVENDEDOR",
         {{"CDVENDEDOR", "0090"}, {"TCDVENDEDOR", ""}},
         1},
        {"qryCLIENTE by tax number",
         clientSql.c_str(),
         {{"CDFILIAL", "0001"}, {"NRINSJURCLIE", cnpj}, {"TNRINSJURCLIE", ""}},
         1},
        {"qryCLIENTE of another branch",
         clientSql.c_str(),
         {{"CDFILIAL", "0003"}, {"NRINSJURCLIE", cnpj}, {"TNRINSJURCLIE", ""}},
         0},
        {"qryCCUSCLIE",
         "SELECT CDCCUSCLIE, NMCCUSCLIE FROM CCUSCLIE WHERE (CDCLIENTE = :CDCLIENTE) AND "
         "((CDCCUSCLIE = :CDCCUSCLIE) OR (:TCDCCUSCLIE = 'T')) ORDER BY CDCCUSCLIE",
         {{"CDCLIENTE", "100001"}, {"CDCCUSCLIE", ""}, {"TCDCCUSCLIE", "T"}},
         2},
        {"qryTIPOCONS",
         "SELECT CDTIPOCONS, NMTIPOCONS FROM TIPOCONS WHERE ((CDTIPOCONS = :CDTIPOCONS) OR "
         "(:TCDTIPOCONS = 'T')) ORDER BY CDTIPOCONS",
         {{"CDTIPOCONS", "01"}, {"TCDTIPOCONS", ""}},
         1},
        {"qryOPERADOR",
         "SELECT CDOPERADOR, NMOPERADOR FROM OPERADOR WHERE ((CDOPERADOR = :CDOPERADOR) OR "
         "(:TCDOPERADOR = 'T')) ORDER BY CDOPERADOR",
         {{"CDOPERADOR", "000000000099"}, {"TCDOPERADOR", ""}},
         1},
        {"qryTABEPREC",
         "SELECT CDTABEPREC, NMTABEPREC, CDFILIAL FROM TABEPREC WHERE ((CDFILIAL = :CDFILIAL) "
         "OR (:TCDFILIAL = 'T')) AND ((CDTABEPREC = :CDTABEPREC) OR (:TCDTABEPREC = 'T')) "
         "ORDER BY CDFILIAL, CDTABEPREC",
         {{"CDFILIAL", "0002"}, {"TCDFILIAL", ""}, {"CDTABEPREC", ""}, {"TCDTABEPREC", "T"}},
         3},
        {"qrySERIENF",
         "SELECT CDEMPRESA, CDINSCESTA, CDINSCMUNI, CDSERIE, DSSERIE FROM SERIENF WHERE "
         "(CDEMPRESA = :CDEMPRESA) AND (CDINSCESTA = :CDINSCESTA) AND (CDINSCMUNI = "
         ":CDINSCMUNI) AND ((CDSERIE = :CDSERIE) OR (:TCDSERIE = 'T')) ORDER BY CDSERIE",
         {{"CDEMPRESA", "01"},
          {"CDINSCESTA", "110042490114"},
          {"CDINSCMUNI", "30485721"},
          {"CDSERIE", "1"},
          {"TCDSERIE", ""}},
         1},
        {"qryGRUPPROD",
         "SELECT CDGRUPPROD, NMGRUPPROD FROM GRUPPROD WHERE ((CDGRUPPROD = :CDGRUPPROD) OR "
         "(:TCDGRUPPROD = 'T')) ORDER BY CDGRUPPROD",
         {{"CDGRUPPROD", "0000000003"}, {"TCDGRUPPROD", ""}},
         1},
        {"qryCaixaPesq",
         "SELECT CDCAIXA, NMCAIXA FROM CAIXA WHERE CDFILIAL = :P_CDFILIAL AND ((CDCAIXA = "
         ":P_CDCAIXA) OR ('T' = :P_TCDCAIXA)) ORDER BY 1, 2",
         {{"P_CDFILIAL", "0001"}, {"P_CDCAIXA", ""}, {"P_TCDCAIXA", "T"}},
         6},
        {"qryContRece",
         "SELECT CDPRODUTO, CDARVPROD, NMPRODUTO, CDTPCTRECEB FROM PRODUTO WHERE ((CDPRODUTO = "
         ":P_CDPRODUTO) OR (:P_TCDPRODUTO = 'T')) AND (CDNVPRODUTO = (SELECT MAX(CDNVPRODUTO) "
         "FROM PRODUTO)) ORDER BY CDARVPROD",
         {{"P_CDPRODUTO", "0000000015"}, {"P_TCDPRODUTO", ""}},
         1},
        {"qryTIPOOPERAC",
         "SELECT CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP FROM TIPOOPERAC WHERE ((CDTIPOOPER = "
         ":CDTIPOOPER) OR (:TCDTIPOOPER = 'T')) AND (IDENTRSAIDOP = 'S') ORDER BY CDTIPOOPER",
         {{"CDTIPOOPER", ""}, {"TCDTIPOOPER", "T"}},
         4},
        {"qryClie",
         "SELECT CDCLIENTE,NMRAZSOCCLIE FROM CLIENTE WHERE ((CDCLIENTE = :P_CDCLIENTE) OR "
         "(:P_TCDCLIENTE = 'T')) ORDER BY CDCLIENTE",
         {{"P_CDCLIENTE", "100002"}, {"P_TCDCLIENTE", ""}},
         1},
        {"qryCONTCORR",
         "SELECT CDREDUCONT, DSCONTCORR FROM CONTCORR WHERE (CDREDUCONT = :P_CDREDUCONT OR "
         ":P_TCDREDUCONT = 'T') ORDER BY CDREDUCONT",
         {{"P_CDREDUCONT", "004"}, {"P_TCDREDUCONT", ""}},
         1},
        {"qryTIPOBAIXAREC",
         "SELECT CDTPBAIXAREC, NMTPBAIXAREC FROM TIPOBAIXAREC WHERE (CDTPBAIXAREC = "
         ":P_CDTPBAIXAREC OR :P_TCDTPBAIXAREC = 'T')",
         {{"P_CDTPBAIXAREC", ""}, {"P_TCDTPBAIXAREC", "T"}},
         3},
        {"qryTpAjRec",
         "SELECT CDAJUCTREC, DSAJUCTREC FROM TIPOAJRECEBER WHERE IDAJUCTREC = :P_IDAJUCTREC AND "
         "IDTPAJRECEBER = 'N' AND (:P_CDAJUCTREC = CDAJUCTREC OR :P_TCDAJUCTREC = 'T') ORDER BY "
         "CDAJUCTREC",
         {{"P_IDAJUCTREC", "A"}, {"P_CDAJUCTREC", ""}, {"P_TCDAJUCTREC", "T"}},
         3},
        {"qryFormPgto",
         "SELECT CDFORMPGTO, NMFORMPGTO FROM FORMPGTO WHERE ((CDFORMPGTO = :P_CDFORMPGTO) OR "
         "(:P_TCDFORMPGTO = 'T')) ORDER BY CDFORMPGTO",
         {{"P_CDFORMPGTO", "03"}, {"P_TCDFORMPGTO", ""}},
         1},
        {"qryTIPOCTRECEBER",
         "SELECT CDTPCTRECEB, DSTPCTRECEB FROM TIPOCTRECEBER WHERE (CDTPCTRECEB = :P_CDTPCTRECEB "
         "OR :P_TCDTPCTRECEB = 'T') ORDER BY CDTPCTRECEB",
         {{"P_CDTPCTRECEB", ""}, {"P_TCDTPCTRECEB", "T"}},
         4},
        {"qryPesqTIPORECE",
         "SELECT CDTIPORECE, NMTIPORECE FROM TIPORECE WHERE ((CDTIPORECE = :P_CDTIPORECE) OR "
         "(:P_TCDTIPORECE = 'T')) ORDER BY CDTIPORECE",
         {{"P_CDTIPORECE", "003"}, {"P_TCDTIPORECE", ""}},
         1},
        {"qryCONSCLIENTE",
         "SELECT CL.CDCLIENTE, CL.NRINSJURCLIE, CL.NMRAZSOCCLIE, CL.IDTPIJURCLIE, CL.IDCALCDVCLIE "
         "FROM CLIENTE CL, CLIENFILIAL CF WHERE ((CL.NRINSJURCLIE = :P_NRINSJURCLIE) OR "
         "(:P_TNRINSJURCLIE = 'T')) AND (CL.CDCLIENTE = CF.CDCLIENTE) AND (CF.CDFILIAL = "
         ":P_CDFILIAL ) ORDER BY CL.CDCLIENTE",
         {{"P_NRINSJURCLIE", ""}, {"P_TNRINSJURCLIE", "T"}, {"P_CDFILIAL", "0001"}},
         20},
    };
    // Only the row count is compared; the rows themselves are not checked.
    for (const Lookup& lookup : lookups) {
        EXPECT_EQ(rows(lookup.sql, lookup.params).size(), lookup.rows) << lookup.name;
    }
}

TEST_P(DemoData, ClientListOfABranchHoldsOnlyActiveClients) {
    // The same text as the client lookup above, kept here so this test stands on its own.
    const std::string sql =
        "SELECT C.CDCLIENTE, C.NRINSJURCLIE, C.NMRAZSOCCLIE, C.IDTPIJURCLIE FROM CLIENTE C, "
        "CLIENFILIAL CF WHERE (CF.CDFILIAL = :CDFILIAL) AND (C.CDCLIENTE = CF.CDCLIENTE) AND "
        "((C.NRINSJURCLIE = :NRINSJURCLIE) OR (:TNRINSJURCLIE = 'T')) AND ((C.IDCLIEATIV = 'S') "
        "OR (C.IDCLIEATIV IS NULL)) ORDER BY C.CDCLIENTE";
    // Lists the client codes of a branch, with the tax number filter turned off by the 'T' flag.
    auto codes = [&](const std::string& branch) {
        std::vector<std::string> out;
        for (const auto& row :
             rows(sql, {{"CDFILIAL", branch}, {"NRINSJURCLIE", ""}, {"TNRINSJURCLIE", "T"}})) {
            out.push_back(std::get<std::string>(row[0]));
        }
        return out;
    };
    const auto first = codes("0001");
    const auto second = codes("0002");
    EXPECT_GT(first.size(), 5u);
    // Client 200006 is inactive, so the activity filter must drop it from branch 0001.
    EXPECT_EQ(std::count(first.begin(), first.end(), "200006"), 0) << "inactive client";
    // Client 200007 has a null activity, which the filter treats as active, so it must appear
    // exactly once for branch 0002.
    EXPECT_EQ(std::count(second.begin(), second.end(), "200007"), 1)
        << "a client whose activity was never set is active";
}

TEST_P(DemoData, CostTypesKeepTheirPositions) {
    const auto types = rows("SELECT CDTIPOCUSTO, NMTIPOCUSTO FROM TIPOCUSTO ORDER BY CDTIPOCUSTO");
    ASSERT_GE(types.size(), 3u);
    for (std::size_t i = 0; i < types.size(); ++i) {
        // The codes must run 01, 02, … with no gaps: i of 0 gives "01", 8 gives "09" and 9 gives
        // "10".
        const std::string position = (i < 9 ? "0" : "") + std::to_string(i + 1);
        EXPECT_EQ(std::get<std::string>(types[i][0]), position);
    }
}

// Runs every test once per engine, each named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, DemoData, ::testing::ValuesIn(db::testing::allEngines()),
                         db::testing::engineName);

}  // namespace
}  // namespace vnd::server
