// Branch parameters (PARAVEND), the contracts of the branches and of the company, and the
// cash registers of a branch.

#include <string>

#include "rules/branch/paravend_rules.h"
#include "server/dictionary/dictionary.h"
#include "server/methods/method_builders.h"
#include "server/methods/method_subjects.h"
#include "server/methods/stored_registers.h"
#include "server/store/table_store.h"

namespace vnd::server {

namespace {

// The stored row with the names the screens show beside its codes. Series of the branch's
// own documents belong to the company and registrations of the branch; the receivables
// series to those stored in the row.
// The names are joined in a subquery on the same key and the wide row is added once at the
// end: joined directly, PostgreSQL carries the row's 270 columns through each of the 29 joins
// at every call, which makes the statement three times as costly (docs/performance.md).
constexpr std::string_view kParavendSql =
    "SELECT P.*, N.* FROM PARAVEND P LEFT JOIN ("
    "SELECT P.CDFILIAL, F.NMFILIAL, C.NRINSJURCLIE, C.IDTPIJURCLIE, C.NMRAZSOCCLIE, "
    "CC.NMCCUSCLIE, TC.NMTIPOCONS, O.NMOPERADOR, FS.NMFAMILISALD, TP.NMTABEPREC, "
    "S.DSSERIE, TR.NMTIPORETI, ST.NMSETOR, G.NMGRUPPROD, CX.NMCAIXA AS NMCAIXANOCASH, "
    "V.NMVERBA, L.NMLOCAL, PR.NMPRODUTO AS NMPRODUTOROY, PM.NMPRODUTO AS NMPRODUTOMAR, "
    "SF.DSSERIE AS DSSERIEFRAN, OPF.NMTIPOOPER AS NMTIPOOPERFRAN, "
    "CF.NMRAZSOCCLIE AS NMRAZSOCCLIEFRAN, OPR.NMTIPOOPER AS NMTIPOOPERCNTREC, "
    "OPR.IDENTRSAIDOP, SR.DSSERIE AS DSSERIECNTREC, AD.DSAJUCTREC AS DSAJDIFTXADMREC, "
    "BX.NMTPBAIXAREC, CO.DSCONTCORR, ARD.DSAJUCTREC AS DSAJUSANGRRED, "
    "AAC.DSAJUCTREC AS DSAJUSANGRACR, ATS.DSAJUCTREC AS DSAJUSTXSERV, "
    "AAS.DSAJUCTREC AS DSAJUSTXADMSERV "
    "FROM PARAVEND P "
    "LEFT JOIN FILIAL F ON F.CDFILIAL = P.CDFILIAL "
    "LEFT JOIN CLIENTE C ON C.CDCLIENTE = P.CDCLIENTE "
    "LEFT JOIN CCUSCLIE CC ON CC.CDCLIENTE = P.CDCLIENTE AND CC.CDCCUSCLIE = P.CDCCUSCLIE "
    "LEFT JOIN TIPOCONS TC ON TC.CDTIPOCONS = P.CDTIPOCONS "
    "LEFT JOIN OPERADOR O ON O.CDOPERADOR = P.CDOPERADOR "
    "LEFT JOIN FAMILISALD FS ON FS.CDFAMILISALD = P.CDFAMISALDPADR "
    "LEFT JOIN TABEPREC TP ON TP.CDFILIAL = P.CDFILIAL AND TP.CDTABEPREC = P.CDTABEPREC "
    "LEFT JOIN SERIENF S ON S.CDEMPRESA = F.CDEMPRESA AND S.CDINSCESTA = F.CDINSCESTA "
    "AND S.CDINSCMUNI = F.CDINSCMUNI AND S.CDSERIE = P.CDSERIE "
    "LEFT JOIN TIPORETI TR ON TR.CDTIPORETI = P.CDTIPORETI "
    "LEFT JOIN SETOR ST ON ST.CDSETOR = P.CDSETOR "
    "LEFT JOIN GRUPPROD G ON G.CDGRUPPROD = P.CDGRPRODPDV "
    "LEFT JOIN CAIXA CX ON CX.CDFILIAL = P.CDFILIAL AND CX.CDCAIXA = P.CDCAIXANOCASH "
    "LEFT JOIN VERBACONS V ON V.CDVERBA = P.CDVERBAPADRAO "
    "LEFT JOIN LOCALCONS L ON L.CDLOCAL = P.CDLOCALPADRAO "
    "LEFT JOIN PRODUTO PR ON PR.CDPRODUTO = P.CDPRODUTOROY "
    "LEFT JOIN PRODUTO PM ON PM.CDPRODUTO = P.CDPRODUTOMAR "
    "LEFT JOIN SERIENF SF ON SF.CDEMPRESA = F.CDEMPRESA AND SF.CDINSCESTA = F.CDINSCESTA "
    "AND SF.CDINSCMUNI = F.CDINSCMUNI AND SF.CDSERIE = P.CDSERIEFRAN "
    "LEFT JOIN TIPOOPERAC OPF ON OPF.CDTIPOOPER = P.CDTIPOOPERFRAN "
    "LEFT JOIN CLIENTE CF ON CF.CDCLIENTE = P.CDCLIFRAN "
    "LEFT JOIN TIPOOPERAC OPR ON OPR.CDTIPOOPER = P.CDTPOPERCNTREC "
    "LEFT JOIN SERIENF SR ON SR.CDEMPRESA = P.CDEMPRESA AND SR.CDINSCESTA = P.CDINSCESTA "
    "AND SR.CDINSCMUNI = P.CDINSCMUNI AND SR.CDSERIE = P.CDSERIECNTREC "
    "LEFT JOIN TIPOAJRECEBER AD ON AD.CDAJUCTREC = P.CDAJDIFTXADMREC "
    "LEFT JOIN TIPOBAIXAREC BX ON BX.CDTPBAIXAREC = P.CDTPBAIXAREC "
    "LEFT JOIN CONTCORR CO ON CO.CDREDUCONT = P.CDREDUCONT "
    "LEFT JOIN TIPOAJRECEBER ARD ON ARD.CDAJUCTREC = P.CDTPAJUSANGRRED "
    "LEFT JOIN TIPOAJRECEBER AAC ON AAC.CDAJUCTREC = P.CDTPAJUSANGRACR "
    "LEFT JOIN TIPOAJRECEBER ATS ON ATS.CDAJUCTREC = P.CDTPAJTXSERV "
    "LEFT JOIN TIPOAJRECEBER AAS ON AAS.CDAJUCTREC = P.CDTPAJTXADMSERV "
    "WHERE P.CDFILIAL = :CDFILIAL) N ON N.CDFILIAL = P.CDFILIAL "
    "WHERE P.CDFILIAL = :CDFILIAL";

// A registered branch without parameters gets a row of the column defaults, with the branch
// set; the client saves it as an insert. An unknown branch gets no row.
std::string defaultParavendSql(const TableDef& table) {
    std::string sql = "SELECT F.CDFILIAL, F.NMFILIAL";
    for (const ColumnDef& column : table.columns) {
        if (column.stored && !column.defaultSql.empty()) {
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
        .run = [&table, defaultSql = defaultParavendSql(table)](db::Connection& connection,
                                                                CallArguments& args) -> Payload {
            const Params params{{"CDFILIAL", args.text(0)}};
            DataPacket stored = loadTable(connection, table, kParavendSql, params);
            if (!stored.rows.empty()) return stored;
            return loadTable(connection, table, defaultSql, params);
        },
    };
}

}  // namespace

void addBranchMethods(MethodCatalogue& catalogue) {
    catalogue.add(kParGeralModule, getParavend());
    catalogue.add(kParGeralModule, saveMethod("setPARAVEND", "PARAVEND",
                                              RowRules{[](db::Connection& connection) {
                                                           return rules::paravendRules(
                                                               std::make_shared<StoredRegisters>(
                                                                   connection));
                                                       },
                                                       &rules::paravendRuleMessages()}));
    catalogue.add(kParGeralModule,
                  loadMethod("getCONTRATOFIL", "CONTRATOFIL",
                             "SELECT * FROM CONTRATOFIL WHERE CDFILIAL = :CDFILIAL", {"CDFILIAL"}));
    catalogue.add(kParGeralModule, saveMethod("setCONTRATOFIL", "CONTRATOFIL"));
    catalogue.add(kParGeralModule,
                  loadMethod("getCONTRATOGERAL", "CONTRATOGERAL",
                             "SELECT * FROM CONTRATOGERAL ORDER BY CDCONTRATOGER", {}));
    catalogue.add(kParGeralModule, saveMethod("setCONTRATOGERAL", "CONTRATOGERAL"));
    catalogue.add(kParGeralModule,
                  loadMethod("getCAIXA", "CAIXA",
                             "SELECT * FROM CAIXA WHERE CDFILIAL = :CDFILIAL ORDER BY CDCAIXA",
                             {"CDFILIAL"}));
}

}  // namespace vnd::server
