#pragma once
// Inserting the rows of the demo data.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/database.h"
#include "gateway/value.h"

namespace vnd::server::demo {

using Row = std::vector<Value>;
using NamedValues = std::vector<std::pair<std::string, Value>>;

// Inserts rows whose values follow the column list.
void insertRows(db::Connection& connection, std::string_view table,
                const std::vector<std::string>& columns, const std::vector<Row>& rows);
// Inserts one row given as column names with their values.
void insertRow(db::Connection& connection, std::string_view table, const NamedValues& values);

// Gives the row each value of `more`: a column the row has takes the new value, another one is
// added at the end.
void setValues(NamedValues& row, const NamedValues& more);

inline Value number(std::int64_t value) { return value; }

}  // namespace vnd::server::demo
