// Branch parameters (PARAVEND), the contracts of the branches and of the company, and the
// cash registers of a branch.

#include <string>

#include "rules/branch/paravend_rules.h"
#include "server/dictionary/dictionary.h"
#include "server/methods/method_builders.h"
#include "server/methods/method_subjects.h"
#include "server/methods/names_of_codes.h"
#include "server/methods/stored_registers.h"
#include "server/store/table_store.h"

namespace vnd::server {

namespace {

// The names beside the codes of a branch's parameters (P). Series of the branch's own documents
// belong to the company and registrations of the branch (F); the receivables series to those
// stored in the row.
constexpr NameOfCode kParavendNames[] = {
    {"NRINSJURCLIE", "CLIENTE", "NRINSJURCLIE", "X.CDCLIENTE = P.CDCLIENTE"},
    {"IDTPIJURCLIE", "CLIENTE", "IDTPIJURCLIE", "X.CDCLIENTE = P.CDCLIENTE"},
    {"NMRAZSOCCLIE", "CLIENTE", "NMRAZSOCCLIE", "X.CDCLIENTE = P.CDCLIENTE"},
    {"NMCCUSCLIE", "CCUSCLIE", "NMCCUSCLIE",
     "X.CDCLIENTE = P.CDCLIENTE AND X.CDCCUSCLIE = P.CDCCUSCLIE"},
    {"NMTIPOCONS", "TIPOCONS", "NMTIPOCONS", "X.CDTIPOCONS = P.CDTIPOCONS"},
    {"NMOPERADOR", "OPERADOR", "NMOPERADOR", "X.CDOPERADOR = P.CDOPERADOR"},
    {"NMFAMILISALD", "FAMILISALD", "NMFAMILISALD", "X.CDFAMILISALD = P.CDFAMISALDPADR"},
    {"NMTABEPREC", "TABEPREC", "NMTABEPREC",
     "X.CDFILIAL = P.CDFILIAL AND X.CDTABEPREC = P.CDTABEPREC"},
    {"DSSERIE", "SERIENF", "DSSERIE",
     "X.CDEMPRESA = F.CDEMPRESA AND X.CDINSCESTA = F.CDINSCESTA "
     "AND X.CDINSCMUNI = F.CDINSCMUNI AND X.CDSERIE = P.CDSERIE"},
    {"NMTIPORETI", "TIPORETI", "NMTIPORETI", "X.CDTIPORETI = P.CDTIPORETI"},
    {"NMSETOR", "SETOR", "NMSETOR", "X.CDSETOR = P.CDSETOR"},
    {"NMGRUPPROD", "GRUPPROD", "NMGRUPPROD", "X.CDGRUPPROD = P.CDGRPRODPDV"},
    {"NMCAIXANOCASH", "CAIXA", "NMCAIXA",
     "X.CDFILIAL = P.CDFILIAL AND X.CDCAIXA = P.CDCAIXANOCASH"},
    {"NMVERBA", "VERBACONS", "NMVERBA", "X.CDVERBA = P.CDVERBAPADRAO"},
    {"NMLOCAL", "LOCALCONS", "NMLOCAL", "X.CDLOCAL = P.CDLOCALPADRAO"},
    {"NMPRODUTOROY", "PRODUTO", "NMPRODUTO", "X.CDPRODUTO = P.CDPRODUTOROY"},
    {"NMPRODUTOMAR", "PRODUTO", "NMPRODUTO", "X.CDPRODUTO = P.CDPRODUTOMAR"},
    {"DSSERIEFRAN", "SERIENF", "DSSERIE",
     "X.CDEMPRESA = F.CDEMPRESA AND X.CDINSCESTA = F.CDINSCESTA "
     "AND X.CDINSCMUNI = F.CDINSCMUNI AND X.CDSERIE = P.CDSERIEFRAN"},
    {"NMTIPOOPERFRAN", "TIPOOPERAC", "NMTIPOOPER", "X.CDTIPOOPER = P.CDTIPOOPERFRAN"},
    {"NMRAZSOCCLIEFRAN", "CLIENTE", "NMRAZSOCCLIE", "X.CDCLIENTE = P.CDCLIFRAN"},
    {"NMTIPOOPERCNTREC", "TIPOOPERAC", "NMTIPOOPER", "X.CDTIPOOPER = P.CDTPOPERCNTREC"},
    {"IDENTRSAIDOP", "TIPOOPERAC", "IDENTRSAIDOP", "X.CDTIPOOPER = P.CDTPOPERCNTREC"},
    {"DSSERIECNTREC", "SERIENF", "DSSERIE",
     "X.CDEMPRESA = P.CDEMPRESA AND X.CDINSCESTA = P.CDINSCESTA "
     "AND X.CDINSCMUNI = P.CDINSCMUNI AND X.CDSERIE = P.CDSERIECNTREC"},
    {"DSAJDIFTXADMREC", "TIPOAJRECEBER", "DSAJUCTREC", "X.CDAJUCTREC = P.CDAJDIFTXADMREC"},
    {"NMTPBAIXAREC", "TIPOBAIXAREC", "NMTPBAIXAREC", "X.CDTPBAIXAREC = P.CDTPBAIXAREC"},
    {"DSCONTCORR", "CONTCORR", "DSCONTCORR", "X.CDREDUCONT = P.CDREDUCONT"},
    {"DSAJUSANGRRED", "TIPOAJRECEBER", "DSAJUCTREC", "X.CDAJUCTREC = P.CDTPAJUSANGRRED"},
    {"DSAJUSANGRACR", "TIPOAJRECEBER", "DSAJUCTREC", "X.CDAJUCTREC = P.CDTPAJUSANGRACR"},
    {"DSAJUSTXSERV", "TIPOAJRECEBER", "DSAJUCTREC", "X.CDAJUCTREC = P.CDTPAJTXSERV"},
    {"DSAJUSTXADMSERV", "TIPOAJRECEBER", "DSAJUCTREC", "X.CDAJUCTREC = P.CDTPAJTXADMSERV"},
};

// The stored row with the names the screens show beside its codes.
std::string paravendSql() {
    // nameSubqueries adds one named column for each kParavendNames entry, and their conditions use
    // the P and F aliases defined here. The LEFT JOIN keeps a PARAVEND row whose branch is missing
    // from FILIAL, with NMFILIAL null.
    return "SELECT P.*, F.NMFILIAL" + nameSubqueries(kParavendNames) +
           " FROM PARAVEND P LEFT JOIN FILIAL F ON F.CDFILIAL = P.CDFILIAL"
           " WHERE P.CDFILIAL = :CDFILIAL";
}

// A registered branch without parameters gets a row of the column defaults, with the branch
// set; the client saves it as an insert. An unknown branch gets no row.
std::string defaultParavendSql(const TableDef& table) {
    // The query starts from FILIAL, so a registered branch gives one row and an unknown branch
    // gives none.
    std::string sql = "SELECT F.CDFILIAL, F.NMFILIAL";
    for (const ColumnDef& column : table.columns) {
        // Only stored columns that have an SQL default get a value; the row has no other columns
        // of PARAVEND.
        if (column.stored && !column.defaultSql.empty()) {
            // The default is pasted in as an SQL expression and aliased to the column's name, so
            // the result lines up with the stored row by name.
            sql += ", " + column.defaultSql + " AS " + column.name;
        }
    }
    return sql + " FROM FILIAL F WHERE F.CDFILIAL = :CDFILIAL";
}

RemoteMethod getParavend() {
    const TableDef& table = tableDef("PARAVEND");
    return RemoteMethod{
        .name = "getPARAVEND",
        .signature = {ArgKind::Text},
        .writes = false,
        .run = [&table, storedSql = paravendSql(), defaultSql = defaultParavendSql(table)](
                   db::Connection& connection, CallArguments& args) -> Payload {
            // The single text argument is the branch code, bound to both queries.
            const Params params{{"CDFILIAL", args.text(0)}};
            DataPacket stored = loadTable(connection, table, storedSql, params);
            // A stored row always wins; the default row is read only when none exists.
            if (!stored.rows.empty()) return stored;
            // For an unknown branch this also returns no rows, so the client gets an empty packet.
            return loadTable(connection, table, defaultSql, params);
        },
    };
}

}  // namespace

// Everything is registered under kParGeralModule.
void addBranchMethods(MethodCatalogue& catalogue) {
    catalogue.add(kParGeralModule, getParavend());
    catalogue.add(kParGeralModule, saveMethod("setPARAVEND", "PARAVEND",
                                              RowRules{[](db::Connection& connection) {
                                                           return rules::paravendRules(
                                                               std::make_shared<StoredRegisters>(
                                                                   connection));
                                                       },
                                                       &rules::paravendRuleMessages()}));
    // The CDFILIAL named in the list is bound to the :CDFILIAL parameter of the query.
    catalogue.add(kParGeralModule,
                  loadMethod("getCONTRATOFIL", "CONTRATOFIL",
                             "SELECT * FROM CONTRATOFIL WHERE CDFILIAL = :CDFILIAL", {"CDFILIAL"}));
    // The contracts are saved without row rules.
    catalogue.add(kParGeralModule, saveMethod("setCONTRATOFIL", "CONTRATOFIL"));
    catalogue.add(kParGeralModule,
                  loadMethod("getCONTRATOGERAL", "CONTRATOGERAL",
                             "SELECT * FROM CONTRATOGERAL ORDER BY CDCONTRATOGER", {}));
    catalogue.add(kParGeralModule, saveMethod("setCONTRATOGERAL", "CONTRATOGERAL"));
    // The cash registers are only loaded here; no save is registered for CAIXA.
    catalogue.add(kParGeralModule,
                  loadMethod("getCAIXA", "CAIXA",
                             "SELECT * FROM CAIXA WHERE CDFILIAL = :CDFILIAL ORDER BY CDCAIXA",
                             {"CDFILIAL"}));
}

}  // namespace vnd::server
