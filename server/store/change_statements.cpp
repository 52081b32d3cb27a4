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
        keyColumns_.push_back(std::size_t(column - table_.columns.data()));
    }
    if (keyColumns_.empty()) throw std::invalid_argument("table " + table_.name + " has no key");
}

std::string ChangeStatements::keyCondition() const {
    std::string sql;
    for (const std::size_t column : keyColumns_) {
        if (!sql.empty()) sql += " AND ";
        sql += table_.columns[column].name + " = :" + keyName(column);
    }
    return sql;
}

db::Statement& ChangeStatements::update(const std::vector<std::size_t>& columns) {
    std::unique_ptr<db::Statement>& statement = updates_[columns];
    if (!statement) {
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

db::Statement& ChangeStatements::find() {
    if (!find_)
        find_ = connection_.prepare("SELECT 1 FROM " + table_.name + " WHERE " + keyCondition());
    return *find_;
}

}  // namespace vnd::server
