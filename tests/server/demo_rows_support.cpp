/*
 * Loads the demo rows of a table and checks each one against the given row rules as if it were
 * being inserted new, with StoredRow as the row the rules see. StoredRow maps every column name to
 * its loaded value and records each value a rule writes, so judge can compare those rewrites with
 * what is stored. The base EngineTest must set up first, and SetUp then migrates and fills the
 * demo before any judge call reads from the database.
 */
#include "demo_rows_support.h"

#include <gtest/gtest.h>

#include <map>

#include "server/dictionary/demo_data.h"
#include "server/dictionary/dictionary.h"
#include "server/dictionary/migrations.h"
#include "server/store/reference_checks.h"
#include "server/store/table_store.h"

namespace vnd::server::testing {
namespace {

// A stored row, by field, judged as new; what the rules write is kept apart.
class StoredRow : public rules::RuleRow {
public:
    // Columns pair with values by position: column i of the table takes values.at(i), so the
    // loaded row must hold at least as many values as the table has columns, or at throws.
    StoredRow(const TableDef& table, const Row& values) {
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            values_[table.columns[i].name] = values.at(i);
        }
    }
    Value value(const std::string& field) const override { return values_.at(field); }
    void setValue(const std::string& field, const Value& value) override {
        // The rewrite also goes into values_, so a rule run later on the same row reads the
        // rewritten value.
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

}  // namespace

// Null and an empty string both give "", and a double goes through std::to_string, so 2.5 reads
// "2.500000".
std::string textOf(const Value& value) {
    if (isNull(value)) return {};
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    return std::to_string(std::get<double>(value));
}

void DemoRowsTest::SetUp() {
    EngineTest::SetUp();
    // A skipped engine has no usable database, so nothing is migrated or filled.
    if (IsSkipped()) return;
    migrate(db());
    // fillDemoData returns an empty optional when it refuses to fill, and that must stop the test.
    ASSERT_TRUE(fillDemoData(db()));
}

std::size_t DemoRowsTest::judge(const std::string& table, const rules::RuleList& rules) {
    return judge(table, "SELECT * FROM " + table, rules);
}

std::size_t DemoRowsTest::judge(const std::string& tableName, const std::string& sql,
                                const rules::RuleList& rules) {
    db::Connection& connection = db();
    const TableDef& table = tableDef(tableName);
    const DataPacket rows = loadTable(connection, table, sql);
    ReferenceChecks references(connection, table);
    for (const Row& values : rows.rows) {
        StoredRow row(table, values);
        std::string key = tableName;
        // The trace names the row by its key values, as "FILIAL 0001" for a branch keyed by its
        // code.
        for (const std::string& column : table.key) key += " " + textOf(row.value(column));
        SCOPED_TRACE(key);
        for (const rules::RowRule& rule : rules) {
            const auto failure = rule.check(row);
            // The text after << is built only when the expectation fails, so failure is
            // dereferenced only when it holds a value.
            EXPECT_FALSE(failure) << rule.name << ": " << failure->messageKey;
        }
        // A rewrite that keeps the stored text passes; one that changes it means the stored row is
        // not in the form a save would leave.
        for (const auto& [field, value] : row.rewritten()) {
            EXPECT_EQ(textOf(value), textOf(values.at(std::size_t(rows.fieldIndex(field)))))
                << field << " is not in its normal form";
        }
        // Each column is read from the row as loaded, not as rewritten by the rules; any throw
        // counts as a failure.
        EXPECT_NO_THROW(
            references.check([&](std::size_t column) { return values.at(column); }, nullptr));
    }
    return rows.rows.size();
}

}  // namespace vnd::server::testing
