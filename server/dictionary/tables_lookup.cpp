#include <string>
#include <utility>
#include <vector>

#include "server/dictionary/column_builders.h"
#include "server/dictionary/table_groups.h"

namespace vnd::server::tables {

using namespace columns;

namespace {

// These tables are maintained by other modules of the suite; this server only reads them, so
// no column is writable and rows are neither inserted nor deleted. Their subjects' own screens
// extend them with further columns by migration.
TableDef readOnlyTable(std::string name, std::vector<ColumnDef> cols,
                       std::vector<std::string> keys) {
    for (ColumnDef& c : cols) {
        c.writable = false;
        for (const std::string& k : keys) {
            if (k == c.name) c.nullable = false;
        }
    }
    return {std::move(name), std::move(cols), std::move(keys)};
}

}  // namespace

std::vector<TableDef> lookups() {
    return {
        readOnlyTable("FILIAL",
                      {text("CDFILIAL", 4), text("NMFILIAL", 30), text("CDEMPRESA", 2),
                       text("CDINSCESTA", 16), text("CDINSCMUNI", 16), text("NRINSJURFILI", 20)},
                      {"CDFILIAL"}),
        readOnlyTable("CAIXA",
                      {text("CDFILIAL", 4), text("CDCAIXA", 3), text("NMCAIXA", 30),
                       // "FNC" is one of the emission types, so one character would not hold it.
                       text("IDTPEMISSAOVENDALO", 3)},
                      {"CDFILIAL", "CDCAIXA"}),
        readOnlyTable("VENDEDOR", {text("CDVENDEDOR", 4), text("NMRAZSOCVEN", 50)}, {"CDVENDEDOR"}),
        readOnlyTable("CLIENTE",
                      {text("CDCLIENTE", 21), text("NRINSJURCLIE", 20), text("NMRAZSOCCLIE", 50),
                       text("IDTPIJURCLIE", 1), text("IDCLIEATIV", 1), text("IDCALCDVCLIE", 1)},
                      {"CDCLIENTE"}),
        readOnlyTable("CLIENFILIAL", {text("CDCLIENTE", 21), text("CDFILIAL", 4)},
                      {"CDCLIENTE", "CDFILIAL"}),
        readOnlyTable("CCUSCLIE",
                      {text("CDCLIENTE", 21), text("CDCCUSCLIE", 10), text("NMCCUSCLIE", 40)},
                      {"CDCLIENTE", "CDCCUSCLIE"}),
        readOnlyTable("TIPOCONS", {text("CDTIPOCONS", 2), text("NMTIPOCONS", 40)}, {"CDTIPOCONS"}),
        readOnlyTable("OPERADOR", {text("CDOPERADOR", 12), text("NMOPERADOR", 40)}, {"CDOPERADOR"}),
        readOnlyTable("TABEPREC",
                      {text("CDFILIAL", 4), text("CDTABEPREC", 3), text("NMTABEPREC", 40)},
                      {"CDFILIAL", "CDTABEPREC"}),
        readOnlyTable("SERIENF",
                      {text("CDEMPRESA", 2), text("CDINSCESTA", 16), text("CDINSCMUNI", 16),
                       text("CDSERIE", 5), text("DSSERIE", 20)},
                      {"CDEMPRESA", "CDINSCESTA", "CDINSCMUNI", "CDSERIE"}),
        readOnlyTable("GRUPPROD", {text("CDGRUPPROD", 10), text("NMGRUPPROD", 40)}, {"CDGRUPPROD"}),
        readOnlyTable("TIPORETI", {text("CDTIPORETI", 2), text("NMTIPORETI", 40)}, {"CDTIPORETI"}),
        readOnlyTable("SETOR", {text("CDSETOR", 4), text("NMSETOR", 30)}, {"CDSETOR"}),
        readOnlyTable("FAMILISALD", {text("CDFAMILISALD", 3), text("NMFAMILISALD", 50)},
                      {"CDFAMILISALD"}),
        // The balance families that each branch works with.
        readOnlyTable("FAMILISALDFILI", {text("CDFILIAL", 4), text("CDFAMILISALD", 3)},
                      {"CDFILIAL", "CDFAMILISALD"}),
        readOnlyTable("VERBACONS", {text("CDVERBA", 3), text("NMVERBA", 40)}, {"CDVERBA"}),
        readOnlyTable("LOCALCONS", {text("CDLOCAL", 3), text("NMLOCAL", 40)}, {"CDLOCAL"}),
        readOnlyTable("TIPOOPERAC",
                      {text("CDTIPOOPER", 2), text("NMTIPOOPER", 30), text("IDENTRSAIDOP", 1)},
                      {"CDTIPOOPER"}),
        readOnlyTable("CONTCORR", {text("CDREDUCONT", 3), text("DSCONTCORR", 20)}, {"CDREDUCONT"}),
        readOnlyTable("TIPOBAIXAREC", {text("CDTPBAIXAREC", 2), text("NMTPBAIXAREC", 50)},
                      {"CDTPBAIXAREC"}),
        // Adjustment types of receivables: IDAJUCTREC "A" increases, "D" decreases;
        // IDTPAJRECEBER "N" marks the ordinary ones that sales may use.
        readOnlyTable("TIPOAJRECEBER",
                      {text("CDAJUCTREC", 4), text("DSAJUCTREC", 40), text("IDAJUCTREC", 1),
                       text("IDTPAJRECEBER", 1)},
                      {"CDAJUCTREC"}),
        // The stores (sales points) of each branch; the store area adds its parameters.
        readOnlyTable(
            "LOJA",
            {text("CDFILIAL", 4), text("CDLOJA", 10), text("NMLOJA", 50), text("IPSERVSEC", 40)},
            {"CDFILIAL", "CDLOJA"}),
        // The tables (NRMESA) of each store.
        readOnlyTable(
            "MESA",
            {text("CDFILIAL", 4), text("CDLOJA", 10), text("NRMESA", 4), text("NMMESA", 30)},
            {"CDFILIAL", "CDLOJA", "NRMESA"}),
        // Occurrence groups: the lists of observations the front end offers.
        readOnlyTable("GRUPOCOR", {text("CDGRPOCOR", 2), text("DSGRPOCOR", 30)}, {"CDGRPOCOR"}),
        // Stock rooms of each branch, and the locations within each stock room.
        readOnlyTable("ALMOXARIFADO",
                      {text("CDFILIAL", 4), text("CDALMOXARIFE", 6), text("DSALMOXARIFE", 30)},
                      {"CDFILIAL", "CDALMOXARIFE"}),
        readOnlyTable("LOCALESTOQUE",
                      {text("CDFILIAL", 4), text("CDALMOXARIFE", 6), text("CDLOCALESTOQ", 6),
                       text("DSLOCALESTOQ", 30)},
                      {"CDFILIAL", "CDALMOXARIFE", "CDLOCALESTOQ"}),
    };
}

}  // namespace vnd::server::tables
