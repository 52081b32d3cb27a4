#pragma once
// The demo rows of a table as its save would judge them inserted whole: no rule fails, no rule
// would rewrite a value (every row is in its normal form) and every code names a row, so that a
// demo row saves whatever field the user changes.

#include <cstddef>
#include <string>

#include "db/database.h"
#include "gateway/value.h"
#include "rules/row_rule.h"

namespace vnd::server::testing {

// Judges every row `sql` selects from the table (all its columns), as a new row of the session
// of operator 000000000001 at branch 0001, reporting each fault as a test failure that names the
// row's key; returns the row count.
std::size_t expectRowsKeepTheRules(db::Connection& connection, const std::string& table,
                                   const std::string& sql, const rules::RuleList& rules);

// A stored value as text: empty for null.
std::string textOf(const Value& value);

}  // namespace vnd::server::testing
