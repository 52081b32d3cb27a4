/*
 * Merges each area's extensions into the base tables in place. New columns are appended, named
 * existing columns are marked writable, and insert or delete rights are set, each checked first.
 * Two sets remember, across all extensions, which columns were opened and which tables got row
 * rights, so a second opening or grant fails. Every fault throws std::logic_error through fault,
 * leaving the tables changed up to that point.
 */
#include "server/dictionary/table_extension.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace vnd::server {

namespace {

[[noreturn]] void fault(const std::string& table, const std::string& what) {
    throw std::logic_error("Extensão da tabela " + table + " do dicionário: " + what + ".");
}

TableDef& tableNamed(std::vector<TableDef>& tables, const std::string& name) {
    const auto found = std::find_if(tables.begin(), tables.end(),
                                    [&](const TableDef& table) { return table.name == name; });
    if (found == tables.end()) fault(name, "a tabela não existe");
    return *found;
}

}  // namespace

void applyExtensions(std::vector<TableDef>& tables, const std::vector<TableExtension>& extensions) {
    // Per table: the columns some extension opened, and whether one gave the row rights.
    std::set<std::pair<std::string, std::string>> opened;
    std::set<std::string> rowRights;
    for (const TableExtension& extension : extensions) {
        TableDef& table = tableNamed(tables, extension.table);
        for (const ColumnDef& column : extension.columns) {
            // TableDef::column ignores case, so a new column that differs from an existing one
            // only in case counts as declared twice.
            if (table.column(column.name) != nullptr) {
                fault(table.name, "a coluna " + column.name + " é declarada duas vezes");
            }
            table.columns.push_back(column);
        }
        for (const std::string& name : extension.writable) {
            // Unlike the duplicate check, this compares names exactly, so a writable name must
            // match the column's case. It may name a column the same extension appended just
            // above.
            const auto column = std::find_if(table.columns.begin(), table.columns.end(),
                                             [&](const ColumnDef& c) { return c.name == name; });
            if (column == table.columns.end())
                fault(table.name, "a coluna " + name + " não existe");
            if (std::ranges::find(table.key, name) != table.key.end()) {
                fault(table.name, "a coluna " + name + " é da chave e não pode ser alterada");
            }
            if (!column->stored) fault(table.name, "a coluna " + name + " não é armazenada");
            if (!opened.emplace(table.name, name).second) {
                fault(table.name, "a coluna " + name + " é aberta para escrita duas vezes");
            }
            column->writable = true;
        }
        if (extension.insertAllowed || extension.deleteAllowed) {
            // Both flags are copied together, so an extension granting only delete also sets
            // insert to false. A table's row rights come whole from one extension.
            if (!rowRights.insert(table.name).second) {
                fault(table.name, "inclusão e exclusão de linhas são declaradas duas vezes");
            }
            table.insertAllowed = extension.insertAllowed;
            table.deleteAllowed = extension.deleteAllowed;
        }
    }
}

}  // namespace vnd::server
