// The product area: the sale settings of the products (PRODUTO), the checks of their bar and
// keyboard codes, the point-of-sale fiscal rules they name, and the per-branch lists of price
// percentages (PERCACRPROD) and external codes (PRODEXTERNO).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "rules/product/branch_product_rules.h"
#include "rules/product/produto_rules.h"
#include "rules/row_values.h"
#include "server/dictionary/dictionary.h"
#include "server/methods/method_builders.h"
#include "server/methods/method_subjects.h"
#include "server/methods/stored_products.h"
#include "server/store/table_store.h"

namespace vnd::server {

namespace {

// The products of the tree's last level (CDNVPRODUTO read as a number, so "3" and "03" agree),
// with their activity in the given branch.
constexpr const char* kProductsSql =
    "SELECT P.*, (SELECT X.IDPRODATIV FROM PRODFILIAL X "
    "WHERE X.CDFILIAL = :CDFILIAL AND X.CDPRODUTO = P.CDPRODUTO) AS IDPRODATIV "
    "FROM PRODUTO P WHERE CAST(P.CDNVPRODUTO AS INTEGER) = :NIVEIS";

// The level count travels as decimal text; anything but a whole number is refused rather than
// read as some level.
std::int64_t levelCount(const std::string& text) {
    const std::optional<std::int64_t> levels = rules::wholeNumber(text);
    if (!levels || *levels < 1) {
        throw SaveRefused("Número de níveis do código do produto inválido: \"" + text + "\".");
    }
    return *levels;
}

// getPRODUTO(filter, mark, levels, branch): with the mark "T" every product of the last level;
// otherwise those whose tree code starts with the filter, compared as literal text (instr, so
// that "%" or "_" in a filter are plain characters). The two by-reference texts go back as
// they came.
RemoteMethod getProduto() {
    return RemoteMethod{
        .name = "getPRODUTO",
        .signature = {ArgKind::TextRef, ArgKind::TextRef, ArgKind::Text, ArgKind::Text},
        .writes = false,
        .run = [](db::Connection& connection, CallArguments& args) -> Payload {
            const std::string& filter = args.textRef(0);
            const bool all = args.textRef(1) == "T";
            Params params = {{"CDFILIAL", args.text(3)}, {"NIVEIS", levelCount(args.text(2))}};
            std::string sql = kProductsSql;
            if (!all && !filter.empty()) {
                sql += " AND instr(P.CDARVPROD, :FILTRO) = 1";
                params.emplace_back("FILTRO", filter);
            }
            sql += " ORDER BY P.CDARVPROD";
            PacketJson json;
            loadTableJson(json.text, connection, tableDef("PRODUTO"), sql, params);
            return json;
        },
    };
}

// The screen also sends whether the last posted row's tare and observation limit read empty;
// the change log says what each row holds, so the flags are read (the call's shape) and not
// used: a flag about one row must not decide what another row stores.
RemoteMethod setProduto() {
    const TableDef& table = tableDef("PRODUTO");
    return RemoteMethod{
        .name = "setPRODUTO",
        .signature = {ArgKind::ChangeLog, ArgKind::Boolean, ArgKind::Boolean},
        .writes = true,
        .run = [&table, rules = RowRules{[](db::Connection& connection) {
                                             return rules::produtoRules(
                                                 std::make_shared<StoredProductCodes>(connection));
                                         },
                                         &rules::produtoRuleMessages()}](
                   db::Connection& connection, CallArguments& args) -> Payload {
            saveChanges(connection, table, args.changeLog(0), args.context(), &rules);
            return std::nullopt;
        },
        .checkedTable = &table,
    };
}

// getCDBARPRODUTO / getCDPROTECLADO(code, product): the other products that use the code. An
// empty code names no product, so it finds none.
RemoteMethod otherProductsWith(std::string name, std::string column) {
    return RemoteMethod{
        .name = std::move(name),
        .signature = {ArgKind::Text, ArgKind::Text},
        .writes = false,
        .run = [column = std::move(column)](db::Connection& connection,
                                            CallArguments& args) -> Payload {
            const bool blankCode = rules::trimmed(args.text(0)).empty();
            const std::string sql = "SELECT P.* FROM PRODUTO P WHERE P." + column +
                                    " = :CODIGO AND P.CDPRODUTO <> :CDPRODUTO" +
                                    (blankCode ? " AND 1 = 0" : "") + " ORDER BY P.CDARVPROD";
            PacketJson json;
            loadTableJson(json.text, connection, tableDef("PRODUTO"), sql,
                          {{"CODIGO", args.text(0)}, {"CDPRODUTO", args.text(1)}});
            return json;
        },
    };
}

// A branch's list of products, with each product's tree code and name, by tree code.
std::string branchListSql(const std::string& table, const std::string& condition) {
    return "SELECT L.*, X.CDARVPROD, X.NMPRODUTO FROM " + table +
           " L JOIN PRODUTO X ON X.CDPRODUTO = L.CDPRODUTO WHERE L.CDFILIAL = :CDFILIAL" +
           condition + " ORDER BY X.CDARVPROD";
}

using BranchListRules = rules::RuleList (*)(std::shared_ptr<rules::BranchProductList>);

void addBranchList(MethodCatalogue& catalogue, const std::string& table, BranchListRules list,
                   const rules::RuleMessages& messages) {
    catalogue.add(kParGeralModule,
                  loadMethod("get" + table, table, branchListSql(table, ""), {"CDFILIAL"}));
    catalogue.add(kParGeralModule, loadMethod("getVal" + table, table,
                                              branchListSql(table, " AND X.CDARVPROD = :CDARVPROD"),
                                              {"CDFILIAL", "CDARVPROD"}));
    catalogue.add(kParGeralModule,
                  saveMethod("set" + table, table,
                             RowRules{[table, list](db::Connection& connection) {
                                          return list(std::make_shared<StoredBranchProductList>(
                                              connection, table));
                                      },
                                      &messages}));
}

}  // namespace

void addProductMethods(MethodCatalogue& catalogue) {
    catalogue.add(kParGeralModule, getProduto());
    catalogue.add(kParGeralModule, setProduto());
    catalogue.add(kParGeralModule, otherProductsWith("getCDPROTECLADO", "CDPROTECLADO"));
    catalogue.add(kParGeralModule, otherProductsWith("getCDBARPRODUTO", "CDBARPRODUTO"));
    catalogue.add(kParGeralModule,
                  loadMethod("GetRegraFisPdv", "REGRAFISPDV",
                             "SELECT * FROM REGRAFISPDV WHERE (CDREGRAFISPDV = :CDREGRAFISPDV "
                             "OR :TODOS = 'T') ORDER BY CDREGRAFISPDV",
                             {"CDREGRAFISPDV", "TODOS"}));
    addBranchList(catalogue, "PERCACRPROD", rules::percAcrProdRules,
                  rules::percAcrProdRuleMessages());
    addBranchList(catalogue, "PRODEXTERNO", rules::prodExternoRules,
                  rules::prodExternoRuleMessages());
}

}  // namespace vnd::server
