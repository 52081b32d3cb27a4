#pragma once
// The data dictionary: every table the server knows, its columns (type, width, null,
// default), its key, which columns are stored and which are display values joined in by a
// load method, and which columns its save method may write. DDL for both engines, the save
// whitelists and the field definitions of the data packets all come from here.

#include <string>
#include <string_view>
#include <vector>

#include "gateway/field.h"

namespace vnd::server {

struct ColumnDef {
    std::string name;
    FieldType type = FieldType::String;
    int size = 0;               // characters, for String columns; most bytes, for Memo ones
    bool nullable = true;
    std::string defaultSql;     // SQL literal of the column default; empty for none
    bool stored = true;         // false: a display value a load method joins in, never written
    bool writable = true;       // the table's save method may write it (never a key column)
    bool secret = false;        // a password, token or key: the change history never shows it
    // Why a column whose name marks a secret (SENHA, TOKEN, KEY...) is not one: a secret must
    // be declared so, or its name explained, before its values can reach the history.
    std::string notSecretBecause = {};
    bool generated = false;     // a whole number the database gives each new row (a key)
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns;  // in data-packet field order
    std::vector<std::string> key;    // primary key columns
    bool insertAllowed = false;      // tables that are only edited refuse inserts...
    bool deleteAllowed = false;      // ...and deletes, on the server too
    bool keepsHistory = true;        // saves record each changed column in HISTALTERACAO

    const ColumnDef* column(std::string_view name) const;  // letter case ignored; null if absent
    std::vector<FieldDef> fields() const;                  // data-packet fields, stored and display
};

// Every table of the dictionary, in creation order.
const std::vector<TableDef>& allTables();
// The table with this name (letter case ignored). Throws std::out_of_range.
const TableDef& tableDef(std::string_view name);

}  // namespace vnd::server
