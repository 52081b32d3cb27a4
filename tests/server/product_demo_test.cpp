// The demo products and branch lists as the product area's saves would judge them whole: every
// row keeps the rules (no failure, nothing a rule would rewrite) and every code names a row, so
// that a demo product saves whatever field the user changes; and the demo holds what the product
// pages need to show (a few thousand products, some inactive in a branch, two branches' lists).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "rules/product/branch_product_rules.h"
#include "rules/product/produto_rules.h"
#include "server/dictionary/demo_data.h"
#include "server/dictionary/migrations.h"
#include "server/methods/stored_products.h"
#include "server/store/reference_checks.h"
#include "server/store/table_store.h"
#include "tests/db/test_databases.h"

namespace vnd::server {
namespace {

std::string textOf(const Value& value) {
    if (isNull(value)) return {};
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    return std::to_string(std::get<double>(value));
}

// A stored row, by field, as a new row.
class StoredRow : public rules::RuleRow {
public:
    StoredRow(const TableDef& table, const Row& values) {
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            values_[table.columns[i].name] = values.at(i);
        }
    }
    Value value(const std::string& field) const override { return values_.at(field); }
    void setValue(const std::string& field, const Value& value) override {
        rewritten_[field] = value;
        values_[field] = value;
    }
    std::optional<int> newRow() const override { return 1; }
    const rules::RuleSession& session() const override { return session_; }
    const std::map<std::string, Value>& rewritten() const { return rewritten_; }

private:
    std::map<std::string, Value> values_;
    std::map<std::string, Value> rewritten_;
    rules::RuleSession session_{.operatorCode = "000000000001", .branchCode = "0001"};
};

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

class DemoProducts : public db::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        migrate(db());
        ASSERT_TRUE(fillDemoData(db()));
    }

    // Every row the query selects, judged by the table's rules and references; the row count.
    std::size_t judge(const char* tableName, const std::string& sql, const rules::RuleList& list) {
        const TableDef& table = tableDef(tableName);
        const DataPacket rows = loadTable(db(), table, sql);
        ReferenceChecks references(db(), table);
        for (const Row& values : rows.rows) {
            StoredRow row(table, values);
            SCOPED_TRACE(std::string(tableName) + " " + textOf(row.value("CDPRODUTO")));
            for (const rules::RowRule& rule : list) {
                const auto failure = rule.check(row);
                EXPECT_FALSE(failure) << rule.name << ": " << failure->messageKey;
            }
            for (const auto& [field, value] : row.rewritten()) {
                EXPECT_EQ(textOf(value), textOf(values.at(std::size_t(rows.fieldIndex(field)))))
                    << field << " is not in its normal form";
            }
            EXPECT_NO_THROW(
                references.check([&](std::size_t column) { return values.at(column); }, nullptr));
        }
        return rows.rows.size();
    }

    std::string scalar(const std::string& sql) {
        auto query = db().prepare(sql);
        return query->step() ? textOf(query->column(0)) : std::string();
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
