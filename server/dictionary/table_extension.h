#pragma once
// What an area adds to a table that another module keeps (PRODUTO, LOJA, CAIXA, FILIAL, ...):
// such a table is defined once, read-only, and each area that needs more of it declares, in its
// own dictionary file, the columns it adds, the columns its save may write, and (the area that
// maintains the rows) the right to insert and delete rows. allTables() applies every area's
// extensions to the base tables by name, so the dictionary stays one list of whole tables.

#include <string>
#include <vector>

#include "server/dictionary/dictionary.h"

namespace vnd::server {

struct TableExtension {
    std::string table;
    // New columns, appended to the table in this order; writable unless built readOnly(...)
    // or display(...). Each needs its addColumn step in migration_history.cpp.
    std::vector<ColumnDef> columns = {};
    // Columns already in the table that the area's save may write.
    std::vector<std::string> writable = {};
    bool insertAllowed = false;
    bool deleteAllowed = false;
};

// Applies the extensions in order. An unknown table or column, a column added or opened twice
// (by one area or by two), a key opened for writing, or insert or delete rights given by two
// areas is a fault of the release: std::logic_error naming the table and column, thrown when
// the dictionary is first read, at the start of vnd-server.
void applyExtensions(std::vector<TableDef>& tables, const std::vector<TableExtension>& extensions);

}  // namespace vnd::server
