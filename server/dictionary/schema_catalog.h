#pragma once
// What the database holds now: its tables and their columns, read from the engine's catalogue.

#include <set>
#include <string>
#include <string_view>

#include "db/database.h"

namespace vnd::server {

// Whether the table exists (in the current schema, on PostgreSQL); letter case ignored.
bool tableExists(db::Connection& connection, std::string_view table);
// The table's column names in upper case; empty when the table does not exist.
std::set<std::string> columnNames(db::Connection& connection, std::string_view table);

}  // namespace vnd::server
