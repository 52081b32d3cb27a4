// The store area: the parameters of a branch's stores (LOJA) and the order tickets of a store
// (COMANDAVENDALO).

#include <string>

#include "rules/store/loja_rules.h"
#include "server/dictionary/dictionary.h"
#include "server/methods/method_builders.h"
#include "server/methods/method_subjects.h"
#include "server/methods/names_of_codes.h"
#include "server/methods/stored_tickets.h"
#include "server/store/table_store.h"

namespace vnd::server {

namespace {

// What the store screen shows beside the codes of a store (P): the name and product-tree code
// of each fee product, the names of the waiter, the occurrence groups, the stock room and
// location, the price table, the operation type (with its entry/exit flag) and the default table.
constexpr NameOfCode kLojaNames[] = {
    {"CDARVCOUVER", "PRODUTO", "CDARVPROD", "X.CDPRODUTO = P.CDPRODCOUVER"},
    {"NMPRODCOUVER", "PRODUTO", "NMPRODUTO", "X.CDPRODUTO = P.CDPRODCOUVER"},
    {"CDARVCONSUM", "PRODUTO", "CDARVPROD", "X.CDPRODUTO = P.CDPRODCONSUM"},
    {"NMPRODCONSUM", "PRODUTO", "NMPRODUTO", "X.CDPRODUTO = P.CDPRODCONSUM"},
    {"CDARVCONSUF", "PRODUTO", "CDARVPROD", "X.CDPRODUTO = P.CDPRODCONSUF"},
    {"NMPRODCONSUF", "PRODUTO", "NMPRODUTO", "X.CDPRODUTO = P.CDPRODCONSUF"},
    {"CDARVTAXA", "PRODUTO", "CDARVPROD", "X.CDPRODUTO = P.CDPRODTAXASERV"},
    {"NMPRODTAXA", "PRODUTO", "NMPRODUTO", "X.CDPRODUTO = P.CDPRODTAXASERV"},
    {"CDARVTAXAEXCEDE", "PRODUTO", "CDARVPROD", "X.CDPRODUTO = P.CDPRODTXEXCEDE"},
    {"NMPRODTXEXCEDE", "PRODUTO", "NMPRODUTO", "X.CDPRODUTO = P.CDPRODTXEXCEDE"},
    {"CDARVENTR", "PRODUTO", "CDARVPROD", "X.CDPRODUTO = P.CDPRODTAXAENTR"},
    {"NMPRODENTR", "PRODUTO", "NMPRODUTO", "X.CDPRODUTO = P.CDPRODTAXAENTR"},
    {"NMRAZSOCVEN", "VENDEDOR", "NMRAZSOCVEN", "X.CDVENDEDOR = P.CDVENDPADRAO"},
    {"NMOBSARVPED", "GRUPOCOR", "DSGRPOCOR", "X.CDGRPOCOR = P.CDGRPOCORPED"},
    {"NMOBSARVCAN", "GRUPOCOR", "DSGRPOCOR", "X.CDGRPOCOR = P.CDGRPOCORCAN"},
    {"NMOBSARVCANCUP", "GRUPOCOR", "DSGRPOCOR", "X.CDGRPOCOR = P.CDGRPOCORCANCUP"},
    {"NMOBSARVDESC", "GRUPOCOR", "DSGRPOCOR", "X.CDGRPOCOR = P.CDGRPOCORDESC"},
    {"NMOBSERVMSGPROD", "GRUPOCOR", "DSGRPOCOR", "X.CDGRPOCOR = P.CDGROBENVMENSP"},
    {"DSALMOXARIFE", "ALMOXARIFADO", "DSALMOXARIFE",
     "X.CDFILIAL = P.CDFILIAL AND X.CDALMOXARIFE = P.CDALMOXARIFE"},
    {"DSLOCALESTOQ", "LOCALESTOQUE", "DSLOCALESTOQ",
     "X.CDFILIAL = P.CDFILIAL AND X.CDALMOXARIFE = P.CDALMOXARIFE "
     "AND X.CDLOCALESTOQ = P.CDLOCALESTOQ"},
    {"NMTABEPREC", "TABEPREC", "NMTABEPREC",
     "X.CDFILIAL = P.CDFILIAL AND X.CDTABEPREC = P.CDTABEPREC"},
    {"NMTIPOOPER", "TIPOOPERAC", "NMTIPOOPER", "X.CDTIPOOPER = P.CDTIPOOPER"},
    {"IDENTRSAIDOP", "TIPOOPERAC", "IDENTRSAIDOP", "X.CDTIPOOPER = P.CDTIPOOPER"},
    {"NMMESA", "MESA", "NMMESA",
     "X.CDFILIAL = P.CDFILIAL AND X.CDLOJA = P.CDLOJA AND X.NRMESA = P.NRMESAPADRAO"},
};

constexpr NameOfCode kTicketNames[] = {
    {"NMOPERADOR", "OPERADOR", "NMOPERADOR", "X.CDOPERADOR = P.CDOPERADOR"},
};

std::string lojaSql() {
    return "SELECT P.*" + nameSubqueries(kLojaNames) +
           " FROM LOJA P WHERE P.CDFILIAL = :CDFILIAL ORDER BY P.CDLOJA";
}

std::string ticketsSql(const std::string& condition) {
    return "SELECT P.*" + nameSubqueries(kTicketNames) +
           " FROM COMANDAVENDALO P WHERE P.CDFILIAL = :CDFILIAL AND P.CDLOJA = :CDLOJA" +
           condition + " ORDER BY P.DSCOMANDAVENDALO";
}

// The screen also sends whether NRMINSEMCONS and CDPRODTXEXCEDE are empty, as seen on the last
// row it posted; the change log already says what each row holds, so the flags are read (the
// call's shape) and not used: a flag about one row must not decide what another row stores.
RemoteMethod setLoja() {
    const TableDef& table = tableDef("LOJA");
    return RemoteMethod{
        .name = "setLOJA",
        .signature = {ArgKind::ChangeLog, ArgKind::Boolean, ArgKind::Boolean},
        .writes = true,
        .run = [&table, rules = RowRules{[](db::Connection&) { return rules::lojaRules(); },
                                         &rules::lojaRuleMessages()}](
                   db::Connection& connection, CallArguments& args) -> Payload {
            saveChanges(connection, table, args.changeLog(0), args.context(), &rules);
            return std::nullopt;
        },
        .checkedTable = &table,
    };
}

}  // namespace

void addStoreMethods(MethodCatalogue& catalogue) {
    catalogue.add(kParGeralModule, loadMethod("getLOJA", "LOJA", lojaSql(), {"CDFILIAL"}));
    catalogue.add(kParGeralModule, setLoja());
    catalogue.add(kParGeralModule, loadMethod("getComandaVendalo", "COMANDAVENDALO", ticketsSql(""),
                                              {"CDFILIAL", "CDLOJA"}));
    catalogue.add(kParGeralModule,
                  loadMethod("getPesqComandaVendalo", "COMANDAVENDALO",
                             ticketsSql(" AND P.DSCOMANDAVENDALO = :DSCOMANDAVENDALO"),
                             {"CDFILIAL", "CDLOJA", "DSCOMANDAVENDALO"}));
    catalogue.add(kParGeralModule,
                  saveMethod("setCOMANDAVENDALO", "COMANDAVENDALO",
                             RowRules{[](db::Connection& connection) {
                                          return rules::comandaVendaloRules(
                                              std::make_shared<StoredTickets>(connection));
                                      },
                                      &rules::comandaVendaloRuleMessages()}));
}

}  // namespace vnd::server
