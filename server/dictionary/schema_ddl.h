#pragma once
// DDL for the dictionary's tables, in the dialect of each engine. Names stay unquoted, so that
// the upper-case names of the SQL texts match on both engines.

#include <string>

#include "db/database.h"
#include "server/dictionary/dictionary.h"

namespace vnd::server {

// The column's SQL type: text of its width, long text, integer, float, date, date-time or time.
std::string columnTypeSql(const ColumnDef& column, db::Engine engine);
// The column as it appears in CREATE TABLE or ADD COLUMN: name, type, default, NOT NULL and,
// for long texts, the check of their size in bytes.
std::string columnDefinitionSql(const ColumnDef& column, db::Engine engine);
// CREATE TABLE IF NOT EXISTS with the stored columns and the primary key.
std::string createTableSql(const TableDef& table, db::Engine engine);
// ALTER TABLE ... ADD COLUMN for one stored column of the table.
std::string addColumnSql(const TableDef& table, const ColumnDef& column, db::Engine engine);

}  // namespace vnd::server
