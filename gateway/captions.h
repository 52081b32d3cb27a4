#pragma once
// The Portuguese captions of the database's tables and columns, declared once for every
// program: the change history, the search lists' column headers, the reports and the admin
// tool show them instead of the names. A column name means the same in every table (CDFILIAL
// is the branch wherever it stands), so a column has one caption; where a screen shows the
// column, its caption is that screen's label.

#include <string>
#include <string_view>

namespace vnd {

// The caption of a column (letter case ignored); empty when none is declared.
std::string_view columnCaption(std::string_view column);

// The caption of a column, or the column's own name when none is declared.
std::string columnCaptionOr(std::string_view column);

// What names a table and its rows: its caption, and for a table of named codes (FILIAL), the
// code column that other tables use to point at a row and the column that holds the row's
// name.
struct TableCaption {
    std::string_view table;
    std::string_view caption;
    std::string_view codeColumn = {};
    std::string_view nameColumn = {};
};

// The table's (letter case ignored); null when none is declared.
const TableCaption* tableCaption(std::string_view table);

// The table of named codes whose rows `codeColumn` points at (CDFILIAL: FILIAL); null when
// that column names no such table.
const TableCaption* namedCodeTable(std::string_view codeColumn);

}  // namespace vnd
