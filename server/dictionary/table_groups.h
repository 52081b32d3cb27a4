#pragma once
// The dictionary's tables by subject; allTables() puts them together.

#include <vector>

#include "server/dictionary/dictionary.h"
#include "server/dictionary/table_extension.h"

namespace vnd::server::tables {

// PARAMGERAL, GERPARAMGERAL, PARAMFISCAL (single rows) and BANCO.
std::vector<TableDef> general();
// PARAVEND: the sales parameters of one branch.
TableDef branchParameters();
// CONTRATOFIL (one contract per branch) and CONTRATOGERAL (the company's contract).
std::vector<TableDef> contracts();
// Read-only tables that the lookups read and the load methods join names from.
std::vector<TableDef> lookups();
// TIPOCUSTO: the cost types, whose positions PARAVEND.IDCUSFOPRECO stores.
TableDef costTypes();
// HISTALTERACAO: one row per column that a save changed, with who changed it and when.
TableDef changeHistory();

// COMANDAVENDALO: the order tickets of each store.
std::vector<TableDef> storeTables();
// REGRAFISPDV, PRODUTO (the product tree with its sale settings), PRODFILIAL, PERCACRPROD and
// PRODEXTERNO.
std::vector<TableDef> productTables();

// What the areas add to the tables of other modules: each area's list, from its own
// tables_<subject>.cpp, applied by allTables() to the tables above.
std::vector<TableExtension> extensions();
// The store area's: the parameters of LOJA and the stock code of PRODUTO.
std::vector<TableExtension> storeExtensions();

}  // namespace vnd::server::tables
