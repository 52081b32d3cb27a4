/*
 * Assembles the data dictionary once. buildAllTables concatenates the table groups in creation
 * order, applies the extensions and validates the result with checkDictionary. allTables keeps the
 * result in a function-local static, and tableDef searches it by name with letter case ignored.
 */
#include "server/dictionary/dictionary.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

#include "server/dictionary/dictionary_check.h"
#include "server/dictionary/table_groups.h"

namespace vnd::server {

namespace tables {

// Each area that extends a shared table appends its list here.
std::vector<TableExtension> extensions() {
    std::vector<TableExtension> all;
    // The store extensions are the only list gathered so far.
    for (TableExtension& extension : storeExtensions()) all.push_back(std::move(extension));
    return all;
}

}  // namespace tables

namespace {

std::vector<TableDef> buildAllTables() {
    std::vector<TableDef> all = tables::lookups();
    for (TableDef& t : tables::productTables()) all.push_back(std::move(t));
    all.push_back(tables::costTypes());
    for (TableDef& t : tables::general()) all.push_back(std::move(t));
    all.push_back(tables::branchParameters());
    for (TableDef& t : tables::contracts()) all.push_back(std::move(t));
    for (TableDef& t : tables::storeTables()) all.push_back(std::move(t));
    all.push_back(tables::changeHistory());
    // Extensions are applied before the check, so the columns they add are validated too.
    applyExtensions(all, tables::extensions());
    checkDictionary(all);
    return all;
}

}  // namespace

const std::vector<TableDef>& allTables() {
    // Built on the first call, with thread-safe static initialisation. If building throws, the
    // exception reaches the caller and the next call tries again.
    static const std::vector<TableDef> all = buildAllTables();
    return all;
}

const TableDef& tableDef(std::string_view name) {
    // A linear search in creation order; the first table whose name matches is returned.
    for (const TableDef& t : allTables()) {
        if (t.name.size() == name.size() &&
            std::equal(t.name.begin(), t.name.end(), name.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) ==
                       std::toupper(static_cast<unsigned char>(b));
            })) {
            return t;
        }
    }
    throw std::out_of_range("tabela desconhecida no dicionário: " + std::string(name));
}

}  // namespace vnd::server
