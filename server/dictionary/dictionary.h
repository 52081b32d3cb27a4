#pragma once
// The data dictionary: every table the server knows, its columns (type, width, null,
// default), its key, which columns are stored and which are display values joined in by a
// load method, and which columns its save method may write. DDL for both engines, the save
// whitelists and the field definitions of the data packets all come from here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/field.h"

namespace vnd::server {

// One column of a referenced table and the value it must hold: the saved row's column `from`,
// or, with `through`, the column `from` of the row of table `through` whose key columns
// (`throughKey`) hold the saved row's values of the same names (the company of the row's
// branch: FILIAL by CDFILIAL).
struct ReferenceMatch {
    std::string column{};
    std::string from{};
    std::string through{};
    std::vector<std::string> throughKey{};
};

// A condition on the referenced row: its column holds one of `values`, or null when `orNull`;
// with `notNull`, any value at all.
struct ReferenceFilter {
    std::string column{};
    std::vector<std::string> values{};
    bool orNull = false;
    bool notNull = false;
};

// Another table that must hold a row matching the saved one (the client linked to the branch).
struct ReferenceLink {
    std::string table{};
    std::vector<ReferenceMatch> key{};  // covers the linking table's whole key
};

// A code column that names a row of another table: the row whose key columns match `key`,
// meeting every filter and link. An empty code (null or blanks) names none and passes; any
// other code that names no row is refused by every save with `message`, the text of the
// screen's lookup. `acceptsUnknown` declares what the code names without refusing a code that
// names nothing (the screen's lookup accepts it too).
struct Reference {
    std::string table{};
    std::vector<ReferenceMatch> key{};  // covers the referenced table's whole key
    std::string message{};
    std::vector<ReferenceFilter> filters{};
    std::vector<ReferenceLink> links{};
    bool acceptsUnknown = false;
};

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
    std::optional<Reference> reference{};  // the row of another table that the code names
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns;  // in data-packet field order
    std::vector<std::string> key;    // primary key columns
    bool insertAllowed = false;      // tables that are only edited refuse inserts...
    bool deleteAllowed = false;      // ...and deletes, on the server too
    bool keepsHistory = true;        // saves record each changed column in HISTALTERACAO
    // Tables whose rows hang on a row of this one through columns named as its key columns:
    // a row that has any of them cannot be deleted.
    std::vector<std::string> dependentTables{};

    const ColumnDef* column(std::string_view name) const;  // letter case ignored; null if absent
    std::vector<FieldDef> fields() const;                  // data-packet fields, stored and display
};

// Every table of the dictionary, in creation order.
const std::vector<TableDef>& allTables();
// The table with this name (letter case ignored). Throws std::out_of_range.
const TableDef& tableDef(std::string_view name);

}  // namespace vnd::server
