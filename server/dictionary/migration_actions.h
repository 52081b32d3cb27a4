#pragma once
// The kinds of action a migration step is made of.

#include <string>

#include "server/dictionary/migrations.h"

namespace vnd::server::migration {

// Creates the table from its dictionary entry, as the dictionary defines it now, unless it
// exists. A column that a later step adds is then already there, and that step passes over it.
MigrationAction createTable(std::string table);
// Adds the column from the table's dictionary entry, unless the table already has it.
MigrationAction addColumn(std::string table, std::string column);
// Runs a fixed SQL text: reference rows, data corrections.
MigrationAction statement(std::string sql);

}  // namespace vnd::server::migration
