/*
 * Builds and caches the SQL statements a save runs on one table, each addressing a row by its key
 * columns. The constructor turns the key's column names into positions in the table's column list;
 * each statement is then prepared on first use and reused, updates and inserts once per distinct
 * set of columns. storedRow and storedPosition work together: the first selects the stored columns
 * in table order, the second gives a column's place in that list.
 */
#include "server/store/change_statements.h"

#include <stdexcept>

namespace vnd::server {

ChangeStatements::ChangeStatements(db::Connection& connection, const TableDef& table)
    : connection_(connection), table_(table) {
    for (const std::string& name : table_.key) {
        const ColumnDef* column = table_.column(name);
        if (column == nullptr) {
            throw std::invalid_argument("table " + table_.name + ": key column " + name +
                                        " is not one of its columns");
        }
        // The pointer difference gives the key column's index in table_.columns.
        keyColumns_.push_back(std::size_t(column - table_.columns.data()));
    }
    if (keyColumns_.empty()) throw std::invalid_argument("table " + table_.name + " has no key");
}

// Joins one equality per key column with AND, in key order; a key of CDFILIAL and CDLOJA gives two
// conditions.
std::string ChangeStatements::keyCondition() const {
    std::string sql;
    for (const std::size_t column : keyColumns_) {
        if (!sql.empty()) sql += " AND ";
        sql += table_.columns[column].name + " = :" + keyName(column);
    }
    return sql;
}

db::Statement& ChangeStatements::update(const std::vector<std::size_t>& columns) {
    // operator[] leaves an empty entry for a column set not seen yet, which is filled below, so
    // each set is prepared once.
    std::unique_ptr<db::Statement>& statement = updates_[columns];
    if (!statement) {
        // Besides the key, each changed column must still hold its old value, compared so that
        // null equals null; a row changed meanwhile matches no row. For the one column NMLOJA on
        // SQLite the statement ends in AND NMLOJA IS followed by the old-value parameter.
        const char* nullSafeEquals =
            connection_.engine() == db::Engine::SQLite ? " IS :" : " IS NOT DISTINCT FROM :";
        std::string set;
        std::string unchanged;
        for (const std::size_t column : columns) {
            const std::string& name = table_.columns[column].name;
            set += (set.empty() ? "" : ", ") + name + " = :" + newName(column);
            unchanged += " AND " + name + nullSafeEquals + oldName(column);
        }
        statement = connection_.prepare("UPDATE " + table_.name + " SET " + set + " WHERE " +
                                        keyCondition() + unchanged);
    }
    return *statement;
}

db::Statement& ChangeStatements::insert(const std::vector<std::size_t>& columns) {
    std::unique_ptr<db::Statement>& statement = inserts_[columns];
    if (!statement) {
        std::string names;
        std::string values;
        for (const std::size_t column : columns) {
            names += (names.empty() ? "" : ", ") + table_.columns[column].name;
            values += (values.empty() ? ":" : ", :") + newName(column);
        }
        statement = connection_.prepare("INSERT INTO " + table_.name + " (" + names + ") VALUES (" +
                                        values + ")");
    }
    return *statement;
}

db::Statement& ChangeStatements::remove() {
    if (!remove_)
        remove_ = connection_.prepare("DELETE FROM " + table_.name + " WHERE " + keyCondition());
    return *remove_;
}

// Looks in the dependent table at this index for a row with the same key values, using this
// table's key column names there; an index past the list throws std::out_of_range.
db::Statement& ChangeStatements::dependentRow(std::size_t index) {
    std::unique_ptr<db::Statement>& statement = dependents_[index];
    if (!statement) {
        statement = connection_.prepare("SELECT 1 FROM " + table_.dependentTables.at(index) +
                                        " WHERE " + keyCondition());
    }
    return *statement;
}

db::Statement& ChangeStatements::find() {
    if (!find_)
        find_ = connection_.prepare("SELECT 1 FROM " + table_.name + " WHERE " + keyCondition());
    return *find_;
}

db::Statement& ChangeStatements::storedRow() {
    if (!storedRow_) {
        std::string columns;
        for (const ColumnDef& column : table_.columns) {
            if (column.stored) columns += (columns.empty() ? "" : ", ") + column.name;
        }
        storedRow_ = connection_.prepare("SELECT " + columns + " FROM " + table_.name + " WHERE " +
                                         keyCondition());
    }
    return *storedRow_;
}

// Counts the stored columns before this one: with A and C stored and B not, C is at position 1. A
// column that is not stored throws.
int ChangeStatements::storedPosition(std::size_t column) const {
    if (!table_.columns.at(column).stored) {
        throw std::logic_error("column " + table_.columns[column].name + " is not stored");
    }
    int position = 0;
    for (std::size_t before = 0; before < column; ++before) {
        if (table_.columns[before].stored) ++position;
    }
    return position;
}

}  // namespace vnd::server
