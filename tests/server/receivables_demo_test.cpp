// The demo payment types, branch payment types and installment fees as the receivables saves
// would judge them whole: every row keeps the rules (no failure, nothing a rule would rewrite)
// and every code names a row, so that a row of the demo saves whatever field the user changes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "rules/receivables/installment_fee_rules.h"
#include "rules/receivables/tiporece_rules.h"
#include "server/dictionary/demo_data.h"
#include "server/dictionary/migrations.h"
#include "server/store/reference_checks.h"
#include "server/store/table_store.h"
#include "tests/db/test_databases.h"

namespace vnd::server {
namespace {

// A stored row, by field, as a new row of the session of operator 1.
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

// Judged as a new row, a stored row must not count itself as taken.
class NoPaymentTypeTaken : public rules::BranchPaymentTypes {
public:
    bool registered(const std::string&, const std::string&) override { return false; }
};

class DemoReceivables : public db::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        migrate(db());
        ASSERT_TRUE(fillDemoData(db()));
    }

    // Every row of the table, judged by its rules and its references; returns the row count.
    std::size_t judge(const char* tableName, const rules::RuleList& list) {
        const TableDef& table = tableDef(tableName);
        const DataPacket rows = loadTable(db(), table, std::string("SELECT * FROM ") + tableName);
        ReferenceChecks references(db(), table);
        for (const Row& values : rows.rows) {
            StoredRow row(table, values);
            SCOPED_TRACE(textOf(row.value("CDTIPORECE")));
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

    static std::string textOf(const Value& value) {
        if (isNull(value)) return {};
        if (const auto* text = std::get_if<std::string>(&value)) return *text;
        if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
        return std::to_string(std::get<double>(value));
    }
};

TEST_P(DemoReceivables, EveryRowKeepsTheRulesAndNamesRowsThatExist) {
    EXPECT_EQ(judge("TIPORECE", rules::tipoReceRules()), 8u);
    EXPECT_EQ(judge("TIPORECEFIL", rules::tipoReceFilRules(std::make_shared<NoPaymentTypeTaken>())),
              9u);
    EXPECT_EQ(judge("TAXAADMPARC", rules::installmentFeeRules()), 15u);
    EXPECT_EQ(judge("TAXAADMPARCFIL", rules::installmentFeeRules()), 8u);
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoReceivables, ::testing::ValuesIn(db::testing::allEngines()),
                         db::testing::engineName);

}  // namespace
}  // namespace vnd::server
