// The store area: the selling parameters of each store (LOJA, whose rows another module keeps),
// its order tickets (COMANDAVENDALO) and the stock flag of the products its lookups list.

#include <utility>
#include <vector>

#include "server/dictionary/column_builders.h"
#include "server/dictionary/table_groups.h"

namespace vnd::server::tables {

using namespace columns;

namespace {

// The texts of the store screen's lookups for a code that names no row.
const char* const kProductUnknown = "Produto não cadastrado.";
const char* const kGroupUnknown = "Grupo não cadastrado.";

ReferenceMatch same(const char* column) { return {.column = column, .from = column}; }

// A product that is kept in stock (CDPRODESTO set): the store's fee products.
ColumnDef stockProduct(ColumnDef column) {
    ReferenceMatch code{.column = "CDPRODUTO", .from = column.name};
    return references(std::move(column), {.table = "PRODUTO",
                                          .key = {std::move(code)},
                                          .message = kProductUnknown,
                                          .filters = {{.column = "CDPRODESTO", .notNull = true}}});
}

// An occurrence group whose observations the front end asks for.
ColumnDef occurrenceGroup(ColumnDef column) {
    return references(std::move(column), "GRUPOCOR", "CDGRPOCOR", kGroupUnknown);
}

// A row of the store's branch whose key ends with `keyColumn` (`before`: the key columns
// between the branch and the code, read from the row's columns of the same names).
ColumnDef ofTheStoresBranch(ColumnDef column, const char* table, const char* keyColumn,
                            const char* message, std::vector<ReferenceMatch> before = {}) {
    std::vector<ReferenceMatch> key = {same("CDFILIAL")};
    for (ReferenceMatch& match : before) key.push_back(std::move(match));
    key.push_back({.column = keyColumn, .from = column.name});
    return references(std::move(column),
                      {.table = table, .key = std::move(key), .message = message});
}

// The selling parameters of a store, added to the stores that another module registers
// (LOJA's code, name and addresses stay its own). The names beside the codes, the product-tree
// code of each product and the entry/exit flag of the operation type are display values that
// getLOJA joins in from the tables that own them.
TableExtension storeParameters() {
    return {
        .table = "LOJA",
        .columns =
            {
                stockProduct(text("CDPRODCOUVER", 10)),
                display(text("CDARVCOUVER", 20)),
                stockProduct(text("CDPRODCONSUM", 10)),
                display(text("CDARVCONSUM", 20)),
                stockProduct(text("CDPRODCONSUF", 10)),
                display(text("CDARVCONSUF", 20)),
                stockProduct(text("CDPRODTAXASERV", 10)),
                display(text("CDARVTAXA", 20)),
                stockProduct(text("CDPRODTXEXCEDE", 10)),
                display(text("CDARVTAXAEXCEDE", 20)),
                stockProduct(text("CDPRODTAXAENTR", 10)),
                display(text("CDARVENTR", 20)),
                display(text("IDENTRSAIDOP", 1)),
                real("VRCOMISVENDA"),
                real("VRCOMISVENDA2"),
                real("VRCOMISVENDA3"),
                integer("NRMINSEMCONS"),
                integer("NRDIASCUPTROCA"),
                real("VRMAXDESCONTO"),
                integer("IDSINCQUANTDIA"),
                // Frente de Caixa (1)
                flag("IDCOUVERART"),
                display(text("NMPRODCOUVER", 50)),
                flag("IDCONSUMAMIN"),
                display(text("NMPRODCONSUM", 50)),
                display(text("NMPRODCONSUF", 50)),
                references(text("CDVENDPADRAO", 4), "VENDEDOR", "CDVENDEDOR",
                           "Garçom não cadastrado."),
                display(text("NMRAZSOCVEN", 50)),
                flag("IDUTIVENDPAD"),
                option("IDCOMISVENDA", 1, "N"),
                option("IDTRATTAXAENTR", 1, "A"),
                display(text("NMPRODENTR", 100)),
                text("DSTEXTOTXSERV", 30),
                option("IDTRATTAXASERV", 1, "A"),
                display(text("NMPRODTAXA", 50)),
                display(text("NMPRODTXEXCEDE", 50)),
                flag("IDUTILNMSEC"),
                // Frente de Caixa (2)
                flag("IDSOLOBSPED"),
                occurrenceGroup(text("CDGRPOCORPED", 2)),
                display(text("NMOBSARVPED", 30)),
                option("IDPOSOBSPED", 1, "A"),
                flag("IDSOLOBSCAN"),
                occurrenceGroup(text("CDGRPOCORCAN", 2)),
                display(text("NMOBSARVCAN", 30)),
                flag("IDSOLOBSCANCUP"),
                occurrenceGroup(text("CDGRPOCORCANCUP", 2)),
                display(text("NMOBSARVCANCUP", 30)),
                flag("IDSOLOBSDESC"),
                occurrenceGroup(text("CDGRPOCORDESC", 2)),
                display(text("NMOBSARVDESC", 30)),
                occurrenceGroup(text("CDGROBENVMENSP", 2)),
                display(text("NMOBSERVMSGPROD", 30)),
                flag("IDIMPCNPJCLIE"),
                flag("IDCONTROPROD"),
                flag("IDIMPCUPTROCA"),
                flag("IDIMPSEGVIASAN"),
                flag("IDOBRIGAOBSCAN"),
                flag("IDSOLOBSFINVEN"),
                // Frente de Caixa (3)
                option("IDTIPCOBRA", 1, "M"),
                flag("IDLUGARMESA"),
                text("QTMAXPEDVENDALO", 10),
                flag("IDUTLCORTEPED"),
                flag("IDEXIBEMENSOP"),
                text("DSMENSOPERLOJA", 255),
                text("QTMAXPERVNDPROD", 3),
                flag("IDEXIBTICCUP"),
                flag("IDDESBLOPRODAUT"),
                notSecret(option("IDUTLSENHAOPER", 1, "N"),
                          "how the front end identifies the waiter of an order, not a password"),
                flag("IDALTTXSERV"),
                option("IDOBRFECHDLV", 2, "N"),
                flag("IDFECHPEDDLV"),
                // Frente de Caixa (4)
                flag("IDUTILLOGGI"),
                secret(text("CDAPIKEYLOGGI", 50)),
                text("DSEMAILLOGGI", 50),
                text("CDURLWSLOGGI", 250),
                flag("IDALTORIGPEDDLV"),
                flag("IDSELECONSABERMESA"),
                text("DSENDEZEBRA", 50),
                flag("IDSOLOPERTXSRVAP"),
                flag("IDORDCONTENTR"),
                flag("IDIMPPUXANTPED"),
                flag("IDCRMBONUS"),
                text("CDCODECRMBONUS", 100),
                secret(text("CDAUTHCRMBONUS", 100)),
                text("CDURLCRMBONUS", 100),
                flag("IDUTILINTROT"),
                text("CDURLROT", 100),
                // Gestão Vendas
                ofTheStoresBranch(text("CDLOCALESTOQ", 6), "LOCALESTOQUE", "CDLOCALESTOQ",
                                  "Localização não cadastrada.", {same("CDALMOXARIFE")}),
                ofTheStoresBranch(text("CDALMOXARIFE", 6), "ALMOXARIFADO", "CDALMOXARIFE",
                                  "Almoxarifado não cadastrado."),
                display(text("DSLOCALESTOQ", 30)),
                display(text("DSALMOXARIFE", 30)),
                ofTheStoresBranch(text("CDTABEPREC", 3), "TABEPREC", "CDTABEPREC",
                                  "Tabela de preço não cadastrada."),
                display(text("NMTABEPREC", 40)),
                references(text("CDTIPOOPER", 2),
                           {.table = "TIPOOPERAC",
                            .key = {same("CDTIPOOPER")},
                            .message = "Tipo de Operação não cadastrada.",
                            .filters = {{.column = "IDENTRSAIDOP", .values = {"S"}}}}),
                display(text("NMTIPOOPER", 30)),
                text("IPSERVPRI", 40),
                // TEF
                flag("IDIMPRCUPTEFRED"),
                flag("IDHABFORMTEF"),
                flag("IDIMPRVIACONSTEF"),
                flag("IDIMPNSUCUP"),
                // Informações Sobre a Comanda
                flag("IDINFMESACOM"),
                flag("IDINFVENDCOM"),
                flag("IDINFCONSCOM"),
                flag("IDCOMANDAAUT"),
                references(text("NRMESAPADRAO", 4),
                           {.table = "MESA",
                            .key = {same("CDFILIAL"),
                                    same("CDLOJA"),
                                    {.column = "NRMESA", .from = "NRMESAPADRAO"}},
                            .message = "Mesa não encontrada."}),
                display(text("NMMESA", 30)),
                flag("IDBLOQCOMPARC"),
                option("IDREUTILIZACMD", 1, "P"),
            },
    };
}

// The stock product code of a product: set for the products kept in stock, which are the
// ones a store may charge its fees with.
TableExtension stockProducts() {
    return {.table = "PRODUTO", .columns = {readOnly(text("CDPRODESTO", 10))}};
}

// The order tickets registered for a store: added, changed and removed on the store's page.
TableDef comandaVendaLo() {
    TableDef t{"COMANDAVENDALO",
               {
                   key(text("CDFILIAL", 4)),
                   key(references(text("CDLOJA", 10), {.table = "LOJA",
                                                       .key = {same("CDFILIAL"), same("CDLOJA")},
                                                       .message = "Loja não cadastrada."})),
                   key(text("DSCOMANDAVENDALO", 10)),
                   references(text("CDOPERADOR", 12), "OPERADOR", "CDOPERADOR",
                              "Operador não cadastrado."),
                   display(text("NMOPERADOR", 40)),
                   dateTime("DTSITCOMANDAVENDALO"),
                   text("DSOBSCOMANDAVENDALO", 100),
                   option("IDSITCOMANDAVENDALO", 1, "A"),
               },
               {"CDFILIAL", "CDLOJA", "DSCOMANDAVENDALO"}};
    t.insertAllowed = true;
    t.deleteAllowed = true;
    return t;
}

}  // namespace

std::vector<TableDef> storeTables() { return {comandaVendaLo()}; }

std::vector<TableExtension> storeExtensions() { return {storeParameters(), stockProducts()}; }

}  // namespace vnd::server::tables
