#pragma once
// The dictionary's names checked against each other when it is built (the server builds it at
// start): every key column is a column of its table, and every reference names a table, its
// whole key and columns that exist. A misspelt name is an error then, never a blank later.

#include <vector>

#include "server/dictionary/dictionary.h"

namespace vnd::server {

// Throws std::invalid_argument naming the table, the column and the name that is wrong.
void checkDictionary(const std::vector<TableDef>& tables);

}  // namespace vnd::server
