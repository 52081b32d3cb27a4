/*
 * Builds migration actions as closures that capture their arguments by move and touch the database
 * only when their step runs. createTable and addColumn look the table up in the dictionary at that
 * moment and emit DDL for the connection's engine, while statement runs its SQL text unchanged.
 */
#include "server/dictionary/migration_actions.h"

#include <stdexcept>
#include <utility>

#include "server/dictionary/dictionary.h"
#include "server/dictionary/schema_catalog.h"
#include "server/dictionary/schema_ddl.h"

namespace vnd::server::migration {

MigrationAction createTable(std::string table) {
    return [table = std::move(table)](db::Connection& connection) {
        connection.execute(createTableSql(tableDef(table), connection.engine()));
    };
}

MigrationAction addColumn(std::string table, std::string column) {
    return [table = std::move(table), column = std::move(column)](db::Connection& connection) {
        const TableDef& def = tableDef(table);
        const ColumnDef* col = def.column(column);
        // A column unknown to the dictionary, or one it does not store, has no DDL, so this is a
        // logic_error rather than a database error.
        if (col == nullptr || !col->stored) {
            throw std::logic_error("coluna fora do dicionário: " + table + "." + column);
        }
        // The catalogue names are upper case, so this match holds only for an upper-case
        // dictionary name; a column already present makes the action do nothing.
        if (columnNames(connection, def.name).count(col->name) == 0) {
            connection.execute(addColumnSql(def, *col, connection.engine()));
        }
    };
}

MigrationAction statement(std::string sql) {
    return [sql = std::move(sql)](db::Connection& connection) { connection.execute(sql); };
}

}  // namespace vnd::server::migration
