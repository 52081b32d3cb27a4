#pragma once
// Short builders for the column definitions of the dictionary's tables, so that a table reads
// as a list of its columns.

#include <string>
#include <string_view>

#include "server/dictionary/dictionary.h"

namespace vnd::server::columns {

ColumnDef text(std::string name, int size);
// Long text; maxBytes is the most the column takes, in bytes of UTF-8.
ColumnDef memo(std::string name, int maxBytes);
ColumnDef integer(std::string name);
ColumnDef real(std::string name);
ColumnDef date(std::string name);
ColumnDef dateTime(std::string name);
// A one-character S/N flag; unset means "N".
ColumnDef flag(std::string name);
// A text code with the value a new row takes.
ColumnDef option(std::string name, int size, std::string_view defaultValue);

// A key number the database gives each new row, counting up.
ColumnDef serial(std::string name);

// A key column: never null, never written by a save.
ColumnDef key(ColumnDef column);
// A stored value that the table's save leaves alone.
ColumnDef readOnly(ColumnDef column);
// A password, token, key or security code: the change history records that it changed, never
// its value.
ColumnDef secret(ColumnDef column);
// A column whose name reads like a secret's but whose values are not secret, with the reason.
ColumnDef notSecret(ColumnDef column, std::string why);
// A value that a load method joins in from another table: not stored, never written.
ColumnDef display(ColumnDef column);

// A code naming the row of `table` whose single key column `keyColumn` holds it; a code that
// names none is refused with `message` (dictionary.h, Reference).
ColumnDef references(ColumnDef column, std::string table, std::string keyColumn,
                     std::string message);
// A code naming a row as `reference` describes.
ColumnDef references(ColumnDef column, Reference reference);

// The SQL literal of a text: single quotes, inner quotes doubled.
std::string sqlText(std::string_view value);

}  // namespace vnd::server::columns
