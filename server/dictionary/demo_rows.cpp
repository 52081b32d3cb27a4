/*
 * Builds parameterised INSERT statements for the demo data. insertRows names each parameter after
 * its column and binds a row's values by position against the column list. insertRow and setValues
 * work on column-and-value pairs, which suits rows whose column sets differ.
 */
#include "server/dictionary/demo_rows.h"

#include <algorithm>
#include <stdexcept>

namespace vnd::server::demo {

void insertRows(db::Connection& connection, std::string_view table,
                const std::vector<std::string>& columns, const std::vector<Row>& rows) {
    std::string names;
    std::string parameters;
    for (const std::string& column : columns) {
        // For columns {"A", "B"} this gives names "A, B" and parameters ":A, :B".
        names += (names.empty() ? "" : ", ") + column;
        parameters += (parameters.empty() ? ":" : ", :") + column;
    }
    auto insert = connection.prepare("INSERT INTO " + std::string(table) + " (" + names +
                                     ") VALUES (" + parameters + ")");
    for (const Row& row : rows) {
        // A row of the wrong length throws before it is bound. Rows already stepped before it stay
        // inserted.
        if (row.size() != columns.size()) {
            throw std::logic_error("linha de demonstração fora do formato de " +
                                   std::string(table));
        }
        for (std::size_t i = 0; i < columns.size(); ++i) insert->bind(columns[i], row[i]);
        insert->step();
        // The reset lets the one prepared statement run again for the next row.
        insert->reset();
    }
}

void insertRow(db::Connection& connection, std::string_view table, const NamedValues& values) {
    std::vector<std::string> columns;
    Row row;
    for (const auto& [column, value] : values) {
        columns.push_back(column);
        row.push_back(value);
    }
    insertRows(connection, table, columns, {row});
}

void setValues(NamedValues& row, const NamedValues& more) {
    for (const auto& [column, value] : more) {
        // Names compare with ==, so letter case counts: "cdloja" would be added as a new column,
        // not replace CDLOJA.
        auto held = std::find_if(row.begin(), row.end(),
                                 [&](const auto& named) { return named.first == column; });
        if (held != row.end()) {
            held->second = value;
        } else {
            row.emplace_back(column, value);
        }
    }
}

}  // namespace vnd::server::demo
