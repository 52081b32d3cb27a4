#pragma once
// The statements that one save runs on one table. Each shape (an update of a given set of
// columns, an insert of a given set of columns) is prepared once and reused for every row.
// Parameters are named by column position: :K<i> the key, :N<i> the new value, :O<i> the old.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/database.h"
#include "server/dictionary/dictionary.h"

namespace vnd::server {

class ChangeStatements {
public:
    ChangeStatements(db::Connection& connection, const TableDef& table);

    // Positions in table.columns of the key columns, in key order.
    const std::vector<std::size_t>& keyColumns() const { return keyColumns_; }

    // UPDATE of these columns of the row with the key, only where each of them still holds
    // its old value; no row changed means another user changed or deleted it.
    db::Statement& update(const std::vector<std::size_t>& columns);
    db::Statement& insert(const std::vector<std::size_t>& columns);
    db::Statement& remove();
    // One row when the key exists, none otherwise.
    db::Statement& find();
    // One row when the dependent table holds a row of the key (table.dependentTables[index]).
    db::Statement& dependentRow(std::size_t index);
    // The stored columns of the row with the key, in table order (storedPosition).
    db::Statement& storedRow();
    // The position of a stored column among the result columns of storedRow.
    int storedPosition(std::size_t column) const;

    static std::string keyName(std::size_t column) { return "K" + std::to_string(column); }
    static std::string newName(std::size_t column) { return "N" + std::to_string(column); }
    static std::string oldName(std::size_t column) { return "O" + std::to_string(column); }

private:
    std::string keyCondition() const;

    db::Connection& connection_;
    const TableDef& table_;
    std::vector<std::size_t> keyColumns_;
    std::map<std::vector<std::size_t>, std::unique_ptr<db::Statement>> updates_;
    std::map<std::vector<std::size_t>, std::unique_ptr<db::Statement>> inserts_;
    std::unique_ptr<db::Statement> remove_;
    std::unique_ptr<db::Statement> find_;
    std::map<std::size_t, std::unique_ptr<db::Statement>> dependents_;
    std::unique_ptr<db::Statement> storedRow_;
};

}  // namespace vnd::server
