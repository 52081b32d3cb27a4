// The product area: the sale settings of each product (PRODUTO, whose rows another module
// keeps), the products active in each branch (PRODFILIAL), the point-of-sale fiscal rules a
// product names (REGRAFISPDV, maintained by the fiscal-rules screen) and the two per-branch
// product lists of the product tab: price percentages (PERCACRPROD) and external codes
// (PRODEXTERNO).

#include <string>
#include <utility>
#include <vector>

#include "server/dictionary/column_builders.h"
#include "server/dictionary/table_groups.h"

namespace vnd::server::tables {

using namespace columns;

namespace {

const char* const kBranchUnknown = "Filial não cadastrada.";
const char* const kProductUnknown = "Produto não cadastrado.";
const char* const kFiscalRuleUnknown = "Código de regra fiscal não cadastrado.";

// Tables kept by other modules or screens: read here, never written.
TableDef readOnlyTable(std::string name, std::vector<ColumnDef> cols,
                       std::vector<std::string> keys) {
    for (ColumnDef& c : cols) c.writable = false;
    for (const std::string& k : keys) {
        for (ColumnDef& c : cols) {
            if (c.name == k) c.nullable = false;
        }
    }
    return {std::move(name), std::move(cols), std::move(keys)};
}

// The product register with the sale settings the product tab edits. CDNVPRODUTO is the level
// in the product tree ("01" the top), CDTPCTRECEB the receivable type of the products invoiced
// as fees. The code, tree code, name, level and receivable type belong to the product register of
// another module; so do the product's own activity flag, its unit and its fiscal benefit code,
// which the tab shows and carries without changing. IDPRODATIV, the activity in the branch the tab
// was loaded for, is joined in by getPRODUTO from PRODFILIAL.
TableDef produto() {
    return {"PRODUTO",
            {
                key(text("CDPRODUTO", 10)),
                readOnly(text("CDARVPROD", 20)),
                readOnly(text("NMPRODUTO", 50)),
                readOnly(text("CDNVPRODUTO", 2)),
                readOnly(text("CDTPCTRECEB", 6)),
                display(text("IDPRODATIV", 1)),
                readOnly(text("IDPRODATIVPR", 1)),
                references(text("CDREGRAFISPDV", 10), "REGRAFISPDV", "CDREGRAFISPDV",
                           kFiscalRuleUnknown),
                readOnly(text("SGUNIDADE", 10)),
                text("IDPESAPROD", 1),
                real("QTTARAPROD"),
                text("CDBARPRODUTO", 30),
                text("IDREFQRCODECAT", 1),
                text("NMPRODIMPFIS", 50),
                text("IDCOBTXSERV", 1),
                text("IDTIPOPROD", 1),
                text("IDCONTROLAREFIL", 1),
                text("IDTPPRODDEBCONS", 1),
                real("VRMINCONSUMODEB"),
                text("CDPROTECLADO", 20),
                text("IDIMPPRODUTO", 1),
                text("IDIMPRODUVEZ", 1),
                text("IDSOLLOCIMP", 1),
                text("DSDADOSFORNVND", 255),
                text("QTDIAVALPRODVND", 3),
                text("DSINFADIPRODVND", 225),
                text("QTPORCAOVND", 5),
                text("IDUNPORCAOVND", 1),
                text("QTMEDCASVND", 2),
                text("IDPADEMEDCASVND", 1),
                text("IDTIPOMEDCASVND", 2),
                text("IDORIGPRODPR", 1),
                text("IDIMPQRCODECAT", 1),
                text("IDIMPDTEMBALAGEM", 1),
                real("QTMAXOBSERV"),
                text("DSPRODVENDA", 4000),
                readOnly(text("CDCBENEF", 10)),
            },
            {"CDPRODUTO"}};
}

// Whether each product is active in each branch ("A" active), kept by the product register.
TableDef productsOfBranches() {
    return readOnlyTable("PRODFILIAL",
                         {text("CDFILIAL", 4), text("CDPRODUTO", 10), text("IDPRODATIV", 1)},
                         {"CDFILIAL", "CDPRODUTO"});
}

// The point-of-sale fiscal rules of the consumption-tax reform. The fiscal-rules screen
// maintains them; here they are only read (the product's rule and its lookup).
TableDef fiscalRules() {
    return readOnlyTable(
        "REGRAFISPDV",
        {text("CDREGRAFISPDV", 10), text("NMREGRAFISPDV", 50), text("CDCSTIBSCBS", 3),
         text("CDCLATRIBIBSCBS", 6), real("VRALIQIBSUF"), real("VRPERCREDIBSUF"),
         real("VRALIQIBSMUN"), real("VRPERCREDIBSMUN"), real("VRALIQCBS"), real("VRPERCREDCBS"),
         text("CDCSTIS", 3), text("CDCLATRIBIS", 6), real("VRALIQIS"), real("VRALIQESPIS"),
         text("DSREGRAFISPDV", 200)},
        {"CDREGRAFISPDV"});
}

// A list of products of one branch: the branch and the product are the key, the product's
// tree code and name are joined in by the list's load, `value` is what the list keeps.
TableDef branchProductList(std::string name, ColumnDef value) {
    TableDef t{std::move(name),
               {
                   display(text("CDARVPROD", 20)),
                   display(text("NMPRODUTO", 50)),
                   key(references(text("CDFILIAL", 4), "FILIAL", "CDFILIAL", kBranchUnknown)),
                   key(references(text("CDPRODUTO", 10), "PRODUTO", "CDPRODUTO", kProductUnknown)),
                   std::move(value),
               },
               {"CDFILIAL", "CDPRODUTO"}};
    t.insertAllowed = true;
    t.deleteAllowed = true;
    return t;
}

}  // namespace

std::vector<TableDef> productTables() {
    return {
        fiscalRules(),
        produto(),
        productsOfBranches(),
        branchProductList("PERCACRPROD", real("VRPERCPREPRO")),
        branchProductList("PRODEXTERNO", text("CDPRODUTOEXT", 20)),
    };
}

}  // namespace vnd::server::tables
