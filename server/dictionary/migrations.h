#pragma once
// Versioned migrations of the database schema. The table SCHEMA_VERSION records every step that
// has been applied; migrate() applies the missing ones in order, each in its own transaction,
// and runs when vnd-server starts.

#include <functional>
#include <string>
#include <vector>

#include "db/database.h"

namespace vnd::server {

using MigrationAction = std::function<void(db::Connection&)>;

// One step of the schema's history: what it does, in one or more actions.
struct MigrationStep {
    std::string description;
    std::vector<MigrationAction> actions;
};

// The whole history, oldest first; step i (from 0) brings the schema to version i + 1.
const std::vector<MigrationStep>& migrationSteps();

// Inside a transaction: waits for, and holds until the transaction ends, the lock under which
// vnd-server processes starting together against one PostgreSQL database change it one after
// the other (migration and demo steps). Nothing on SQLite, whose writers take turns anyway.
void lockAgainstOtherServers(db::Connection& connection);

// The version the database is at: 0 when no step has been applied.
int schemaVersion(db::Connection& connection);
// Applies every missing step, then checks that each stored column of the dictionary exists.
// Throws db::DbError, leaving the steps applied before the failure in place.
void migrate(db::Connection& connection);
// Applies the missing steps up to the given version only (an older schema, for tests of the
// upgrade path). Throws std::out_of_range for a version beyond the history.
void migrateTo(db::Connection& connection, int version);

}  // namespace vnd::server
