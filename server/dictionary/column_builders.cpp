/*
 * Builds ColumnDef values for the dictionary's tables. The type builders start from a fresh
 * definition with only name, type and size set. The modifiers take a definition by value, change
 * one or two fields and return it, so they nest as key(integer("X")). option and flag add an SQL
 * default quoted by sqlText.
 */
#include "server/dictionary/column_builders.h"

#include <utility>

namespace vnd::server::columns {

namespace {

// size stays 0 for types without a length, such as integer, real and the dates.
ColumnDef typed(std::string name, FieldType type, int size = 0) {
    ColumnDef c;
    c.name = std::move(name);
    c.type = type;
    c.size = size;
    return c;
}

}  // namespace

ColumnDef text(std::string name, int size) {
    return typed(std::move(name), FieldType::String, size);
}

ColumnDef memo(std::string name, int maxBytes) {
    return typed(std::move(name), FieldType::Memo, maxBytes);
}

ColumnDef integer(std::string name) { return typed(std::move(name), FieldType::Integer); }

ColumnDef real(std::string name) { return typed(std::move(name), FieldType::Float); }

ColumnDef date(std::string name) { return typed(std::move(name), FieldType::Date); }

ColumnDef dateTime(std::string name) { return typed(std::move(name), FieldType::DateTime); }

// A flag is a one-character option, so its defaultSql is the quoted literal 'N'.
ColumnDef flag(std::string name) { return option(std::move(name), 1, "N"); }

ColumnDef option(std::string name, int size, std::string_view defaultValue) {
    ColumnDef c = text(std::move(name), size);
    c.defaultSql = sqlText(defaultValue);
    return c;
}

ColumnDef serial(std::string name) {
    // Being a key, a serial is non-null and never written by a save. It is also marked generated
    // so the database fills it.
    ColumnDef c = key(integer(std::move(name)));
    c.generated = true;
    return c;
}

ColumnDef key(ColumnDef column) {
    column.nullable = false;
    column.writable = false;
    return column;
}

ColumnDef readOnly(ColumnDef column) {
    column.writable = false;
    return column;
}

ColumnDef secret(ColumnDef column) {
    column.secret = true;
    return column;
}

ColumnDef notSecret(ColumnDef column, std::string why) {
    column.notSecretBecause = std::move(why);
    return column;
}

ColumnDef display(ColumnDef column) {
    // A column that is not stored must also be unwritable, so both flags are cleared together.
    column.stored = false;
    column.writable = false;
    return column;
}

ColumnDef references(ColumnDef column, std::string table, std::string keyColumn,
                     std::string message) {
    Reference reference;
    reference.table = std::move(table);
    // The single key pair links the referenced table's keyColumn to this column's own name. The
    // name is read here, before the column is moved in the call below.
    reference.key = {{.column = std::move(keyColumn), .from = column.name}};
    reference.message = std::move(message);
    return references(std::move(column), std::move(reference));
}

ColumnDef references(ColumnDef column, Reference reference) {
    column.reference = std::move(reference);
    return column;
}

std::string sqlText(std::string_view value) {
    std::string out = "'";
    for (char ch : value) {
        out += ch;
        // Each quote is doubled right after it is copied: d'agua becomes 'd''agua'.
        if (ch == '\'') out += '\'';
    }
    out += '\'';
    return out;
}

}  // namespace vnd::server::columns
