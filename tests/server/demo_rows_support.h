#pragma once
// The demo rows of a table as its save would judge them inserted whole: no rule fails, no rule
// would rewrite a value (every row is in its normal form) and every code names a row, so that a
// demo row saves whatever field the user changes.

#include <cstddef>
#include <string>

#include "gateway/value.h"
#include "rules/row_rule.h"
#include "tests/db/test_databases.h"

namespace vnd::server::testing {

// A database of either engine holding the whole demo company.
class DemoRowsTest : public db::testing::EngineTest {
protected:
    void SetUp() override;

    // Judges every row `sql` selects from the table (all its columns; by default every row), as
    // a new row of the session of operator 000000000001 at branch 0001, reporting each fault as
    // a test failure that names the row's key; returns the row count.
    std::size_t judge(const std::string& table, const rules::RuleList& rules);
    std::size_t judge(const std::string& table, const std::string& sql,
                      const rules::RuleList& rules);
};

// A stored value as text: empty for null.
std::string textOf(const Value& value);

}  // namespace vnd::server::testing
