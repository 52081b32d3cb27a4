#pragma once
// SQLite behind the Connection interface.

#include <memory>
#include <string>

#include "db/database.h"

namespace vnd::db {

// Opens the database file at `path`, creating it when missing: write-ahead log, full sync on
// commit, foreign keys enforced, and a wait of a few seconds when another process holds a lock.
std::unique_ptr<Connection> openSqlite(const std::string& path);

}  // namespace vnd::db
