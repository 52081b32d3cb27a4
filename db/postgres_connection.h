#pragma once
// PostgreSQL behind the Connection interface (libpq).

#include <memory>
#include <string>

#include "db/database.h"

namespace vnd::db {

// Connects to a "postgresql://..." URI in UTF-8 with ISO dates, and creates the function
// instr(text, text) when the database lacks it, so SQL written for SQLite runs unchanged.
// Result column names come in upper case, as the schema writes them (PostgreSQL folds
// unquoted names to lower case).
std::unique_ptr<Connection> openPostgres(const std::string& url);

}  // namespace vnd::db
