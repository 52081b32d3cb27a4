#include "server/dictionary/migrations.h"

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include "server/dictionary/dictionary.h"
#include "server/dictionary/schema_catalog.h"

namespace vnd::server {

namespace {

// Any number that is ours alone: vnd-server processes starting together against one
// PostgreSQL database apply each step once, one after the other.
constexpr const char* postgresStepLock = "SELECT pg_advisory_xact_lock(8600)";

void createVersionTable(db::Connection& connection) {
    const bool postgres = connection.engine() == db::Engine::PostgreSQL;
    db::Transaction transaction(connection);
    lockAgainstOtherServers(connection);
    connection.execute(std::string("CREATE TABLE IF NOT EXISTS SCHEMA_VERSION (\n"
                                   "  VERSION INTEGER NOT NULL PRIMARY KEY,\n"
                                   "  DESCRIPTION VARCHAR(200) NOT NULL,\n"
                                   "  APPLIED_AT ") +
                       (postgres ? "TIMESTAMP" : "TEXT") +
                       " NOT NULL DEFAULT CURRENT_TIMESTAMP\n)");
    transaction.commit();
}

int appliedVersion(db::Connection& connection) {
    auto query = connection.prepare("SELECT MAX(VERSION) FROM SCHEMA_VERSION");
    if (!query->step()) return 0;
    const Value v = query->column(0);
    return isNull(v) ? 0 : static_cast<int>(std::get<std::int64_t>(v));
}

void applyStep(db::Connection& connection, int version) {
    const MigrationStep& step = migrationSteps().at(static_cast<std::size_t>(version - 1));
    db::Transaction transaction(connection);
    lockAgainstOtherServers(connection);
    // Another server may have applied it while this one waited for the lock.
    if (appliedVersion(connection) >= version) return;
    for (const MigrationAction& action : step.actions) action(connection);
    auto record = connection.prepare(
        "INSERT INTO SCHEMA_VERSION (VERSION, DESCRIPTION) VALUES (:VERSION, :DESCRIPTION)");
    record->bind("VERSION", std::int64_t{version});
    record->bind("DESCRIPTION", step.description);
    record->step();
    transaction.commit();
}

// A column in the dictionary without the step that adds it would otherwise surface later as a
// failing load or save; it is a fault of the release, reported at start.
void checkSchemaMatchesDictionary(db::Connection& connection) {
    std::string missing;
    for (const TableDef& table : allTables()) {
        const std::set<std::string> present = columnNames(connection, table.name);
        for (const ColumnDef& column : table.columns) {
            if (column.stored && present.count(column.name) == 0) {
                missing += (missing.empty() ? "" : ", ") + table.name + "." + column.name;
            }
        }
    }
    if (!missing.empty()) {
        throw db::DbError("o banco não tem as colunas do dicionário (falta passo de migração): " +
                          missing);
    }
}

}  // namespace

void lockAgainstOtherServers(db::Connection& connection) {
    if (connection.engine() == db::Engine::PostgreSQL) {
        auto lock = connection.prepare(postgresStepLock);
        lock->step();
    }
}

int schemaVersion(db::Connection& connection) {
    return tableExists(connection, "SCHEMA_VERSION") ? appliedVersion(connection) : 0;
}

void migrateTo(db::Connection& connection, int version) {
    if (version < 0 || version > static_cast<int>(migrationSteps().size())) {
        throw std::out_of_range("versão de esquema inexistente: " + std::to_string(version));
    }
    createVersionTable(connection);
    for (int v = appliedVersion(connection) + 1; v <= version; ++v) applyStep(connection, v);
}

void migrate(db::Connection& connection) {
    migrateTo(connection, static_cast<int>(migrationSteps().size()));
    checkSchemaMatchesDictionary(connection);
}

}  // namespace vnd::server
