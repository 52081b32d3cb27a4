// The demo products and branch lists as the product area's saves would judge them whole: every
// row keeps the rules (no failure, nothing a rule would rewrite) and every code names a row, so
// that a demo product saves whatever field the user changes; and the demo holds what the product
// pages need to show (a few thousand products, some inactive in a branch, two branches' lists).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "demo_rows_support.h"
#include "rules/product/branch_product_rules.h"
#include "rules/product/produto_rules.h"
#include "server/methods/stored_products.h"

namespace vnd::server {
namespace {

// The stored list, except that the row judged is not in it yet (it is judged as new).
class ListWithoutTheRow : public rules::BranchProductList {
public:
    ListWithoutTheRow(db::Connection& connection, const std::string& table)
        : stored_(connection, table) {}
    bool holds(const std::string&, const std::string&) override { return false; }
    bool lastLevel(const std::string& product) override { return stored_.lastLevel(product); }

private:
    StoredBranchProductList stored_;
};

class DemoProducts : public testing::DemoRowsTest {
protected:
    std::string scalar(const std::string& sql) {
        auto query = db().prepare(sql);
        return query->step() ? testing::textOf(query->column(0)) : std::string();
    }
};

TEST_P(DemoProducts, EveryProductAndListRowKeepsTheRulesAndNamesRowsThatExist) {
    EXPECT_GE(judge("PRODUTO", "SELECT * FROM PRODUTO WHERE CDNVPRODUTO = '03'",
                    rules::produtoRules(std::make_shared<StoredProductCodes>(db()))),
              2000u);
    EXPECT_GE(
        judge("PERCACRPROD", "SELECT * FROM PERCACRPROD",
              rules::percAcrProdRules(std::make_shared<ListWithoutTheRow>(db(), "PERCACRPROD"))),
        20u);
    EXPECT_GE(
        judge("PRODEXTERNO", "SELECT * FROM PRODEXTERNO",
              rules::prodExternoRules(std::make_shared<ListWithoutTheRow>(db(), "PRODEXTERNO"))),
        20u);
}

TEST_P(DemoProducts, ThePagesHaveRowsThatExerciseTheirOptions) {
    EXPECT_NE(
        scalar("SELECT COUNT(*) FROM PRODFILIAL WHERE CDFILIAL = '0002' AND IDPRODATIV <> 'A'"),
        "0");
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT CDFILIAL) FROM PERCACRPROD"), "2");
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT CDFILIAL) FROM PRODEXTERNO"), "2");
    for (const char* column :
         {"IDPESAPROD", "IDIMPPRODUTO", "IDIMPRODUVEZ", "IDTPPRODDEBCONS", "IDUNPORCAOVND",
          "IDPADEMEDCASVND", "IDTIPOMEDCASVND", "IDORIGPRODPR", "CDREGRAFISPDV"}) {
        SCOPED_TRACE(column);
        EXPECT_GE(
            std::stoi(scalar(std::string("SELECT COUNT(DISTINCT ") + column + ") FROM PRODUTO")),
            2);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoProducts, ::testing::ValuesIn(db::testing::allEngines()),
                         db::testing::engineName);

}  // namespace
}  // namespace vnd::server
