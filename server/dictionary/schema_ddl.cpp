/*
 * Turns the dictionary's column and table definitions into DDL text for PostgreSQL or SQLite. Each
 * column becomes its name, engine type, optional default, NOT NULL and, for sized long texts, a
 * byte-length check. createTableSql and addColumnSql wrap these definitions, and only stored
 * columns reach CREATE TABLE.
 */
#include "server/dictionary/schema_ddl.h"

#include <stdexcept>

namespace vnd::server {

namespace {

bool isPostgres(db::Engine engine) { return engine == db::Engine::PostgreSQL; }

std::string byteLengthSql(const std::string& column, db::Engine engine) {
    return isPostgres(engine) ? "octet_length(" + column + ")"
                              : "length(CAST(" + column + " AS BLOB))";
}

}  // namespace

std::string columnTypeSql(const ColumnDef& column, db::Engine engine) {
    // SQLite keeps dates and times as ISO 8601 text; a declared DATE type would give the column
    // numeric affinity and turn a text such as "20261212" into a number.
    switch (column.type) {
        case FieldType::String:
            // A text column needs a positive width, so a zero or negative size is a dictionary
            // fault raised when the DDL is built.
            if (column.size <= 0) {
                throw std::logic_error("coluna de texto sem largura: " + column.name);
            }
            return "VARCHAR(" + std::to_string(column.size) + ")";
        case FieldType::Memo:
            return "TEXT";
        case FieldType::Integer:
            return "INTEGER";
        case FieldType::Float:
            return isPostgres(engine) ? "DOUBLE PRECISION" : "REAL";
        case FieldType::Date:
            return isPostgres(engine) ? "DATE" : "TEXT";
        case FieldType::DateTime:
            return isPostgres(engine) ? "TIMESTAMP" : "TEXT";
        case FieldType::Time:
            return isPostgres(engine) ? "TIME" : "TEXT";
    }
    // Reached only when type holds a value outside the listed enumerators, since every case
    // returns.
    throw std::logic_error("tipo de coluna desconhecido: " + column.name);
}

std::string columnDefinitionSql(const ColumnDef& column, db::Engine engine) {
    std::string sql = column.name + " " + columnTypeSql(column, engine);
    if (!column.defaultSql.empty()) sql += " DEFAULT " + column.defaultSql;
    if (!column.nullable) sql += " NOT NULL";
    // A memo with a size gets a byte-length check. A memo X of 4000 gives CHECK (octet_length(X)
    // <= 4000) on PostgreSQL and CHECK (length(CAST(X AS BLOB)) <= 4000) on SQLite, where the cast
    // makes length count bytes, not characters.
    if (column.type == FieldType::Memo && column.size > 0) {
        sql += " CHECK (" + byteLengthSql(column.name, engine) +
               " <= " + std::to_string(column.size) + ")";
    }
    return sql;
}

std::string createTableSql(const TableDef& table, db::Engine engine) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + table.name + " (";
    for (const ColumnDef& c : table.columns) {
        if (c.stored) sql += "\n  " + columnDefinitionSql(c, engine) + ",";
    }
    sql += "\n  PRIMARY KEY (";
    // Each column line above ends in a comma, so the key clause must follow. Key {A, B} gives
    // PRIMARY KEY (A, B).
    for (std::size_t i = 0; i < table.key.size(); ++i) {
        sql += (i ? ", " : "") + table.key[i];
    }
    return sql + ")\n)";
}

std::string addColumnSql(const TableDef& table, const ColumnDef& column, db::Engine engine) {
    return "ALTER TABLE " + table.name + " ADD COLUMN " + columnDefinitionSql(column, engine);
}

}  // namespace vnd::server
